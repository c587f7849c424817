#pragma once
// A stroked polyline: points in world space or in the object's local space, width and colour
// running from the first point to the last, optionally closed into a loop. The stroke is built
// from points, widths and colours worked out again only when they change (its fields, or the pose
// of its object for local points); each frame maps them to pixels and strokes them.
#include <vector>

#include "platform/math.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/shapes.h"

namespace gyre {

class LineRenderer : public Renderer2D {
 public:
  /// The points, world units (local units of the object when `useWorldSpace` is false).
  std::vector<Vec2> points;
  bool useWorldSpace = true;
  /// Widths in world units at the first and the last point, linear in between.
  float startWidth = 0.1f, endWidth = 0.1f;
  /// Optional width curve: multipliers sampled evenly from the first point to the last (empty: 1).
  std::vector<float> widthCurve;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  /// Joins the last point back to the first.
  bool loop = false;
  /// Rounds sharp corners and the open ends.
  bool roundCorners = true;

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int n) { points.resize(static_cast<size_t>(std::max(n, 0))); }
  /// Sets point `i` (ignored out of range).
  void SetPosition(int i, Vec2 p);
  /// Point `i`, or the origin out of range.
  Vec2 GetPosition(int i) const;
  void SetPositions(std::vector<Vec2> p) { points = std::move(p); }

  /// Width at fraction `t` (0 = first point, 1 = last) in world units, curve included.
  float WidthAt(float t) const;
  /// The points in world space.
  std::vector<Vec2> WorldPoints() const;

  void Draw(DrawContext& context) override;
  bool WorldBounds(Rect& bounds) const override;
  /// Times the stroke has been built (tests).
  int strokeBuilds() const { return strokeBuilds_; }

 private:
  // What `world_` was built from; neither the camera nor `loop` and `roundCorners` count.
  struct StrokeInputs {
    std::vector<Vec2> points;
    std::vector<float> widthCurve;
    float startWidth = 0, endWidth = 0;
    Color startColor, endColor;
    bool useWorldSpace = true;
    unsigned long long pose = 0;  // the transform's version (points in local space)
  };
  bool StrokeCurrent(unsigned long long pose) const;
  void BuildStroke(unsigned long long pose);

  StrokeInputs built_;
  bool hasStroke_ = false;
  // The points in world units with their colours, `halfWidth` holding the full width in world
  // units; and the same points in pixels, rewritten each frame (storage kept).
  std::vector<StripPoint> world_, pixels_;
  int strokeBuilds_ = 0;
};

}  // namespace gyre
