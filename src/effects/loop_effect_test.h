#pragma once
// A burst of small pictures around a loop when the ball enters or leaves it: the pictures sit
// evenly on a circle around the loop and, pair by pair from the side the ball is on, shoot
// outwards, flatten and shrink away while the loop's picture blinks off.
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class LevelLoop;
class SpriteRenderer;

class LoopEffectTest : public Component {
 public:
  /// One pair of the burst: indices into `effectTransforms` and when they start moving.
  struct BurstPair {
    int a = 0, b = 0;
    float delay = 0;
    bool operator==(const BurstPair&) const = default;
  };
  /// The pairs of a burst of `n` pictures, in starting order (an odd middle picture stays).
  static std::vector<BurstPair> BurstPairs(int n, float totalAnimTime);
  /// Real seconds after a change at which the loop's picture shows again: when the last pair's
  /// outward movement ends.
  static float ShowAgainAfter(int n, float animTime, float totalAnimTime);

  /// Number of pictures to create.
  int howMany = 0;
  /// Resource path of the burst's picture.
  std::string sp;
  Ref<LevelLoop> loop;
  Ref<SpriteRenderer> loopSpriteRender;
  /// The burst's pictures (their objects), in hierarchy order.
  std::vector<Ref<GameObject>> effectTransforms;
  float animTime = 0.5f;
  float totalAnimTime = 1;
  bool lastInsideLoop = false;

  /// Bursts run so far (tests and benchmarks).
  int burstCount() const { return bursts_; }

  void Awake() override;

 private:
  void OnLoopStateChanged(bool inside);
  Routine ShowLoopSpriteAfter(double realSeconds);
  int bursts_ = 0;
};

}  // namespace gyre
