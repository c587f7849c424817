#pragma once
// A loop's outline drawn as a closed line of points. When the ball enters the loop, the loop's
// picture is switched off for good and a ripple runs around the outline from the entry point:
// pairs of points are pushed outwards one after another in both directions and spring back, so
// the ring swells like a balloon around the point where the ball came in.
//
// The ripple moves `points` outline points; the line drawn through them is a smooth closed curve
// with `kDrawnPerPoint` drawn points per outline point (it passes through every outline point),
// so a swollen ring shows no facets. The outline follows its object, so it stays on a moving loop.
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
  /// Drawn points per outline point.
  static constexpr int kDrawnPerPoint = 4;
  /// The smooth closed curve through `outline` (a closed Catmull-Rom spline): `kDrawnPerPoint`
  /// points per outline point, point k × kDrawnPerPoint being outline point k.
  static std::vector<Vec2> SmoothClosed(const std::vector<Vec2>& outline);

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
  /// The resting outline, world units from this object's position.
  std::vector<Vec2> lineOriginalPositions;
  bool lastInsideLoop = false;

  /// Runs the ripple for an entry at `angleDegrees` (0 … 360, from the loop's centre).
  void Ripple(float angleDegrees);
  /// Number of outline points.
  int pointCount() const { return static_cast<int>(outline_.size()); }
  /// Outline point `i` now, world units (this object's position when out of range).
  Vec2 OutlinePoint(int i) const;

  void Awake() override;
  /// Redraws the line through the outline where the object is now. Once the picture is hidden
  /// the outline wears its colour, so the loop still shows whether it is open (the picture's
  /// alpha) and what kind it is.
  void LateUpdate() override;

 private:
  void BuildOutline();
  void OnLoopStateChanged(bool inside);
  Routine UpdateLinesRoutine(int first, int other, float delay);
  Routine HideLoopSprite(float delay);
  Routine ShowLine(float delay);
  void AnimatePoint(int index, Vec2 to, bool out);
  void DrawLine();
  // SmoothClosed moved by `offset`, written over `out` (which keeps its storage between frames).
  static void SmoothClosedInto(const std::vector<Vec2>& outline, Vec2 offset, std::vector<Vec2>& out);
  // The outline points now, world units from this object's position.
  std::vector<Vec2> outline_;
  // The line is redrawn only when the outline or the object has moved since `drawnAt_`.
  bool outlineMoved_ = true;
  // The smooth curve through `outline_` from this object's position, while `smoothFresh_`.
  std::vector<Vec2> smooth_;
  bool smoothFresh_ = false;
  Vec2 drawnAt_;
  bool pictureHidden_ = false;
};

}  // namespace gyre
