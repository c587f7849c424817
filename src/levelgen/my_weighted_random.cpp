/*
 * Draws random values whose distribution follows a curve. Awake has Init turn the curve into
 * slices laid end to end, each with a share of [0, 1] and a range of values; GetNext then picks a
 * slice by its share and a value inside it. The draws come from SharedRandom, so using this
 * component also advances the sequence other users of that generator see.
 */
#include "levelgen/my_weighted_random.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/random.h"

namespace gyre {

float WeightedChanceGroup::Evaluate(const std::vector<Vec2>& curve, float t) {
  if (curve.empty()) return 0;
  if (t <= curve.front().x) return curve.front().y;
  for (size_t i = 1; i < curve.size(); ++i)
    if (t <= curve[i].x) {
      // Here t is already greater than a.x, since an earlier point would have returned otherwise.
      // Points (0, 0) and (1, 2) with t = 0.25 give 0.5.
      const Vec2 a = curve[i - 1], b = curve[i];
      return b.x > a.x ? Lerp(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
    }
  return curve.back().y;
}

std::vector<MyWeightedChance> WeightedChanceGroup::Init(const std::vector<Vec2>& curve, int slices, float minValue,
                                                         float maxValue) {
  // 5 becomes 6 and -3 becomes 2, while -1 becomes 0 and so yields no slices.
  if (slices % 2 != 0) slices = std::abs(slices + 1);
  std::vector<MyWeightedChance> out;
  if (slices <= 0) return out;
  float sum = 0;
  for (int i = 0; i < slices; ++i) sum += Evaluate(curve, static_cast<float>(i) / static_cast<float>(slices));
  const float width = (maxValue - minValue) / static_cast<float>(slices);
  float chanceStart = 0, valueStart = minValue;
  for (int j = 0; j < slices; ++j) {
    // Sampled at the slice's left edge, so t = 1 is never read. Heights 1 and 2 for two slices sum
    // to 3 and give the chance ranges [0, 1/3] and [1/3, 1].
    const float c = Evaluate(curve, static_cast<float>(j) / static_cast<float>(slices));
    MyWeightedChance slice;
    slice.rangeChance = {chanceStart, chanceStart + (sum > 0 ? c / sum : 0)};
    slice.rangeValue = {valueStart, valueStart + width};
    slice.thisslicechance = std::abs(slice.rangeChance.x - slice.rangeChance.y);
    chanceStart = slice.rangeChance.y;
    valueStart += width;
    out.push_back(slice);
  }
  return out;
}

float WeightedChanceGroup::GetNext(const std::vector<MyWeightedChance>& group) {
  const float u = SharedRandom::Range(0.0f, 1.0f);
  for (const MyWeightedChance& slice : group)
    if (slice.rangeChance.x <= u && u <= slice.rangeChance.y)
      return SharedRandom::Range(slice.rangeValue.y, slice.rangeValue.x);
  Log::Error("SEM RESULTADOS");
  return 0;
}

void MyWeightedRandom::Awake() {
  chanceArray = WeightedChanceGroup::Init(randomDistribution, slices, minValue, maxValue);
  if (!debug200tests) return;
  float total = 0;
  // Every draw here moves the shared generator on, so turning the flag on changes later random
  // results.
  for (int i = 0; i < 200; ++i) {
    const float v = WeightedChanceGroup::GetNext(chanceArray);
    Log::Info(" ===== v   " + std::to_string(v));
    total += v;
  }
  Log::Info("Média = " + std::to_string(total / 200.0f));
}

float MyWeightedRandom::GetNext(float min, float max) const {
  const float n = WeightedChanceGroup::GetNext(chanceArray);
  return n == 0 ? 0 : (max - min) * n + min;
}

}  // namespace gyre
