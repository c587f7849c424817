#pragma once
// A loop's outline drawn as a closed line of points. When the ball enters the loop, the loop's
// picture is switched off for good and a ripple runs around the outline from the entry point:
// pairs of points are pushed outwards one after another in both directions and spring back, so
// the ring swells like a balloon around the point where the ball came in.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class LevelLoop;
class LineRenderer;
class SpriteRenderer;
class Transform;

class BalaoEffectLine : public Component {
 public:
  /// One pair of the ripple: the two outline points and when they start moving.
  struct RipplePair {
    int first = 0, other = 0;
    float delay = 0;
    bool operator==(const RipplePair&) const = default;
  };

  /// The outline point nearest `angleDegrees` (0 … 360) of an outline of `count` points.
  static int EntryPoint(float angleDegrees, int count);
  /// The pairs the ripple moves for an entry at `angleDegrees`, in starting order.
  static std::vector<RipplePair> RipplePairs(float angleDegrees, int count, float totalAnimTime);
  /// Where a resting point `rest` swells to around `centre` for a loop of local scale `loopScaleX`.
  static Vec2 CrestOf(Vec2 rest, Vec2 centre, float loopScaleX);

  Ref<LineRenderer> line;
  /// Number of outline points (whole part).
  float points = 40;
  /// Radius of the outline in the loop's units: multiplied by the loop's scale, so the outline
  /// of a scaled loop stays on its ring.
  float radius = 3;
  Ref<LevelLoop> loop;
  /// The loop's picture, switched off by the first ripple.
  Ref<SpriteRenderer> loopSpriteRender;
  /// Seconds of each point's outward and of its return movement.
  float animTime = 0.57f;
  /// Pace of the ripple: consecutive pairs start totalAnimTime ÷ point count apart.
  float totalAnimTime = 0.52f;
  /// The resting outline, world units.
  std::vector<Vec2> lineOriginalPositions;
  bool lastInsideLoop = false;

  /// Runs the ripple for an entry at `angleDegrees` (0 … 360, from the loop's centre).
  void Ripple(float angleDegrees);

  void Awake() override;
  /// Once the picture is hidden the outline wears its colour, so the loop still shows whether
  /// it is open (the picture's alpha) and what kind it is.
  void LateUpdate() override;

 private:
  void BuildOutline();
  void OnLoopStateChanged(bool inside);
  Routine UpdateLinesRoutine(int first, int other, float delay);
  Routine HideLoopSprite(float delay);
  Routine ShowLine(float delay);
  void AnimatePoint(int index, Vec2 to, bool out);
  bool pictureHidden_ = false;
};

}  // namespace gyre
