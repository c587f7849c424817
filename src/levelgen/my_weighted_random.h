#pragma once
// MyWeightedRandom: random values shaped by a curve. The range [minValue, maxValue] is cut into
// `slices` equal slices (an odd count is made even); each slice is drawn with a chance
// proportional to the curve's height at the slice's start, then a value is drawn uniformly
// inside the slice. No generator uses it; it lives beside them for level scripts.
//
// Scene content: `randomDistribution` is the curve as points [t, v] over t in [0, 1], joined by
// straight lines (held flat before the first point and after the last).
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

/// One slice: its share of [0, 1] and its sub-range of values.
struct MyWeightedChance {
  Vec2 rangeChance;
  Vec2 rangeValue;
  float thisslicechance = 0;
};

class WeightedChanceGroup {
 public:
  WeightedChanceGroup() = delete;
  /// The curve's height at `t` (linear between points; 0 for an empty curve).
  static float Evaluate(const std::vector<Vec2>& curve, float t);
  /// The slices of the curve over [minValue, maxValue].
  static std::vector<MyWeightedChance> Init(const std::vector<Vec2>& curve, int slices, float minValue, float maxValue);
  /// One weighted value: a float draw picks the slice, a second draws inside it; 0 with the
  /// error "SEM RESULTADOS" when no slice holds the first draw.
  static float GetNext(const std::vector<MyWeightedChance>& group);
};

class MyWeightedRandom : public Component {
 public:
  bool debug200tests = false;
  std::vector<Vec2> randomDistribution;
  float minValue = 0;
  float maxValue = 1;
  int slices = 10;
  std::vector<MyWeightedChance> chanceArray;

  /// Builds `chanceArray`; with `debug200tests`, logs 200 draws and their mean.
  void Awake() override;
  /// A weighted value mapped onto [min, max]: (max − min) × n + min, or 0 when n is 0.
  float GetNext(float min, float max) const;
};

}  // namespace gyre
