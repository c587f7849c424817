/*
 * Keeps a time-ordered list of dropped positions and strokes it as a tapering ribbon. LateUpdate
 * ages the list and may append the current position; Draw and WorldBounds add the live position as
 * a head while emitting, without storing it.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/draw_context.h"
#include "platform/render/shapes.h"
#include "platform/transform.h"

namespace gyre {

void TrailRenderer::OnEnable() {
  Renderer2D::OnEnable();
  // A trail re-enabled somewhere else must not draw a streak from where it was.
  points_.clear();
}

void TrailRenderer::Age(double now) {
  // Points are appended in order of birth, so the expired ones form a prefix that ends at the
  // first live point.
  auto dead = std::find_if(points_.begin(), points_.end(),
                           [&](const Point& p) { return now - p.born < time; });
  points_.erase(points_.begin(), dead);
}

void TrailRenderer::LateUpdate() {
  double now = engine().time().time;
  // Runs before the emitting check so that a stopped trail still fades out.
  Age(now);
  if (!emitting) return;
  Vec2 here = transform().position();
  if (points_.empty() || Vec2::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

bool TrailRenderer::WorldBounds(Rect& bounds) const {
  if (points_.empty()) return false;
  std::vector<Vec2> at;
  at.reserve(points_.size() + 1);
  for (const Point& p : points_) at.push_back(p.position);
  if (emitting) at.push_back(transform().position());
  return BoundsOf(at, std::max(startWidth, endWidth) * 0.5f, bounds);
}

void TrailRenderer::Draw(DrawContext& ctx) {
  if (points_.empty() || time <= 0) return;
  float z = worldZ();
  float ppu = ctx.view.PixelsPerUnit(z);
  if (ppu <= 0) return;
  double now = engine().time().time;
  std::vector<StripPoint> strip;
  strip.reserve(points_.size() + 1);
  auto add = [&](Vec2 world, double born) {
    // The age as a share of the lifetime: with the default widths and a lifetime of 0.5, a point
    // 0.25 seconds old has t = 0.5 and width 0.1, a half width of 5 pixels at 100 pixels per unit.
    float t = Clamp01(static_cast<float>((now - born) / time));
    strip.push_back({ctx.view.WorldToScreen(world, z), Lerp(startWidth, endWidth, t) * ppu * 0.5f,
                     ToSdlColor(Color::Lerp(startColor, endColor, t))});
  };
  for (auto it = points_.begin(); it != points_.end(); ++it) add(it->position, it->born);
  // Added last and with age zero, the head joins the newest stored point to the object.
  if (emitting) add(transform().position(), now);
  StrokeStrip(ctx.list, strip, false, false);
}

}  // namespace gyre
