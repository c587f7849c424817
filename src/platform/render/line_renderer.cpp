/*
 * Strokes a polyline in two stages. BuildStroke turns points, widths and colours into world-space
 * strip points and keeps a copy of its inputs; StrokeCurrent compares that copy with the live
 * fields, so Draw rebuilds only after a change. Draw then maps the stored strip to pixels for the
 * current camera and passes it to StrokeStrip.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_context.h"
#include "platform/render/shapes.h"
#include "platform/transform.h"

namespace gyre {

void LineRenderer::SetPosition(int i, Vec2 p) {
  if (i >= 0 && i < positionCount()) points[static_cast<size_t>(i)] = p;
}

Vec2 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? points[static_cast<size_t>(i)] : Vec2{};
}

float LineRenderer::WidthAt(float t) const {
  t = Clamp01(t);
  float w = Lerp(startWidth, endWidth, t);
  if (widthCurve.empty()) return w;
  if (widthCurve.size() == 1) return w * widthCurve[0];
  // With three multipliers and t = 0.75, f is 1.5: halfway between entries 1 and 2.
  float f = t * static_cast<float>(widthCurve.size() - 1);
  // At t = 1 f is the last index; the cap keeps i + 1 inside the curve.
  size_t i = std::min(static_cast<size_t>(f), widthCurve.size() - 2);
  return w * Lerp(widthCurve[i], widthCurve[i + 1], f - static_cast<float>(i));
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(transform().TransformPoint(p));
  return out;
}

bool LineRenderer::WorldBounds(Rect& bounds) const {
  // An upper bound: the wider end times the largest multiplier, even if the two never meet at one
  // point.
  float widest = std::max(startWidth, endWidth);
  float curve = widthCurve.empty() ? 1.0f : 0.0f;
  for (float w : widthCurve) curve = std::max(curve, std::fabs(w));
  Vec2 s = useWorldSpace ? Vec2{1, 1} : transform().lossyScale();
  const float margin = widest * curve * std::sqrt(std::fabs(s.x * s.y)) * 0.5f;
  // Asked every frame: world points are read where they are, not copied.
  return useWorldSpace ? BoundsOf(points, margin, bounds) : BoundsOf(WorldPoints(), margin, bounds);
}

bool LineRenderer::StrokeCurrent(unsigned long long pose) const {
  const StrokeInputs& b = built_;
  // The cheap comparisons come first, so the vectors are compared element by element only when all
  // the scalars match.
  return hasStroke_ && b.pose == pose && b.useWorldSpace == useWorldSpace && b.startWidth == startWidth &&
         b.endWidth == endWidth && b.startColor == startColor && b.endColor == endColor && b.points == points &&
         b.widthCurve == widthCurve;
}

void LineRenderer::BuildStroke(unsigned long long pose) {
  // Widths follow the object's scale only in local space, as positions do.
  float widthScale = 1;
  if (!useWorldSpace) {
    Vec2 s = transform().lossyScale();
    // One width factor has to serve both axes, so it is the geometric mean: a scale of (4, 1)
    // gives 2.
    widthScale = std::sqrt(std::fabs(s.x * s.y));
  }
  world_.clear();
  world_.reserve(points.size());
  size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    // A single point takes t = 0, which avoids dividing by zero.
    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    Vec2 world = useWorldSpace ? points[i] : transform().TransformPoint(points[i]);
    world_.push_back({world, WidthAt(t) * widthScale, ToSdlColor(Color::Lerp(startColor, endColor, t))});
  }
  built_ = {points, widthCurve, startWidth, endWidth, startColor, endColor, useWorldSpace, pose};
  hasStroke_ = true;
  ++strokeBuilds_;
}

void LineRenderer::Draw(DrawContext& ctx) {
  if (points.size() < 2) return;
  float z = worldZ();
  float ppu = ctx.view.PixelsPerUnit(z);
  if (ppu <= 0) return;
  // World-space points do not depend on the transform, so a constant pose keeps a moving object
  // from forcing rebuilds.
  const unsigned long long pose = useWorldSpace ? 0 : transform().version();
  if (!StrokeCurrent(pose)) BuildStroke(pose);
  // The joins are worked out in pixels every frame, so the stroke is exactly the one its pixel
  // points give wherever the camera stands.
  pixels_.resize(world_.size());
  for (size_t i = 0; i < world_.size(); ++i)
    pixels_[i] = {ctx.view.WorldToScreen(world_[i].position, z), world_[i].halfWidth * ppu * 0.5f, world_[i].color};
  StrokeStrip(ctx.list, pixels_, loop, roundCorners);
}

}  // namespace gyre
