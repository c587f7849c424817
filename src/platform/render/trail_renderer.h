#pragma once
// A ribbon left behind a moving object: a point is dropped whenever the object has moved
// `minVertexDistance`, and each point lives `time` seconds of game time, its width and colour
// running from the start values (at the object) to the end values (at the oldest point).
#include <vector>

#include "platform/math.h"
#include "platform/render/renderer_2d.h"

namespace gyre {

class TrailRenderer : public Renderer2D {
 public:
  /// Lifetime of a point, seconds of game time.
  float time = 0.5f;
  /// Widths in world units at the object and at the tail.
  float startWidth = 0.2f, endWidth = 0.0f;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  /// World distance the object moves before a new point is dropped.
  float minVertexDistance = 0.1f;
  /// While false no new points are added; the existing ones age away.
  bool emitting = true;

  /// Removes every point.
  void Clear() { points_.clear(); }
  /// Points alive now (the moving head not included).
  int positionCount() const { return static_cast<int>(points_.size()); }
  /// Point `i` (0 is the oldest) in world units.
  Vec2 GetPosition(int i) const { return points_[static_cast<size_t>(i)].position; }

  void OnEnable() override;
  void LateUpdate() override;
  void Draw(DrawContext& context) override;
  bool WorldBounds(Rect& bounds) const override;

 private:
  struct Point {
    Vec2 position;
    double born;
  };
  void Age(double now);
  std::vector<Point> points_;
};

}  // namespace gyre
