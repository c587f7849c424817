/*
 * Keeps a ring of offsets from the object's position and draws a smooth curve through them. Awake
 * finds the line and the loop, subscribes to the loop's state and builds the resting ring. When
 * the ball comes in, its position becomes an angle and one coroutine starts for each pair of
 * points. Their tweens write outline_ and set outlineMoved_, and LateUpdate passes the result to
 * the line renderer.
 */
#include "effects/balao_effect_line.h"

#include <cmath>

#include "core/level_loop.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

// nearbyint rounds halves to even in the default mode. With 40 points, 90° gives 10, while 358°
// gives 39.8 and so 40, one past the last index; RipplePairs wraps it to 0.
int BalaoEffectLine::EntryPoint(float angleDegrees, int count) {
  return static_cast<int>(std::nearbyint(angleDegrees / 360.0f * static_cast<float>(count)));
}

std::vector<BalaoEffectLine::RipplePair> BalaoEffectLine::RipplePairs(float angleDegrees, int count,
                                                                      float totalAnimTime) {
  std::vector<RipplePair> out;
  if (count <= 0) return out;
  const int o = EntryPoint(angleDegrees, count);
  // One side walks forwards from o and the other backwards from o - 1, so no point is used twice.
  // For 90°, 40 points and 0.52 s the pairs are (10, 9) at 0 s, (11, 8) at 0.013 s and finally
  // (29, 30) at 0.247 s. An odd count leaves out one point, opposite the entry.
  for (int i = 0; i < count / 2; ++i) {
    const int first = ((o + i) % count + count) % count;
    const int other = ((o - i - 1) % count + count) % count;
    out.push_back({first, other, static_cast<float>(i) * totalAnimTime / static_cast<float>(count)});
  }
  return out;
}

// At scale 1 a point 3 units out goes to 6.15. The resting radius already contains the loop's
// scale, so the push is divided by it: at scale 2, with an unscaled parent, the point rests at 6
// and goes to 9.15, again 3.15 outwards.
Vec2 BalaoEffectLine::CrestOf(Vec2 rest, Vec2 centre, float loopScaleX) {
  const float scale = loopScaleX != 0 ? loopScaleX : 1.0f;
  return rest + (rest - centre) * (1.05f / scale);
}

std::vector<Vec2> BalaoEffectLine::SmoothClosed(const std::vector<Vec2>& outline) {
  std::vector<Vec2> out;
  SmoothClosedInto(outline, {}, out);
  return out;
}

// outline and out must be different vectors, as out is written while outline is still being read.
void BalaoEffectLine::SmoothClosedInto(const std::vector<Vec2>& outline, Vec2 offset, std::vector<Vec2>& out) {
  const size_t n = outline.size();
  if (n < 3) {
    out.resize(n);
    for (size_t k = 0; k < n; ++k) out[k] = outline[k] + offset;
    return;
  }
  out.resize(n * kDrawnPerPoint);
  for (size_t k = 0; k < n; ++k) {
    // The neighbours wrap around the closed outline (compared, not taken modulo: this runs for
    // every point of every rippling ring each frame).
    const size_t prev = k == 0 ? n - 1 : k - 1, next = k + 1 == n ? 0 : k + 1;
    const size_t after = next + 1 == n ? 0 : next + 1;
    const Vec2 p0 = outline[prev], p1 = outline[k], p2 = outline[next], p3 = outline[after];
    // Catmull-Rom coefficients of the segment from p1 to p2.
    const Vec2 a = p1 * 2, b = p2 - p0, c = p0 * 2 - p1 * 5 + p2 * 4 - p3, d = p1 * 3 - p0 - p2 * 3 + p3;
    // t = 0 gives p1 itself, and t stops at 0.75 because the next segment supplies the end point.
    for (int j = 0; j < kDrawnPerPoint; ++j) {
      const float t = static_cast<float>(j) / kDrawnPerPoint;
      out[k * kDrawnPerPoint + static_cast<size_t>(j)] = (a + (b + (c + d * t) * t) * t) * 0.5f + offset;
    }
  }
}

Vec2 BalaoEffectLine::OutlinePoint(int i) const {
  const Vec2 c = transform().position();
  return i >= 0 && i < pointCount() ? c + outline_[static_cast<size_t>(i)] : c;
}

void BalaoEffectLine::Awake() {
  line = gameObject().GetComponent<LineRenderer>();
  if (line) {
    line->loop = true;
    line->useWorldSpace = true;
  }
  const Transform* parent = transform().parent();
  // The loop must be found before BuildOutline runs, which takes the ring's scale from it.
  loop = parent ? parent->gameObject().GetComponentInParent<LevelLoop>() : nullptr;
  if (LevelLoop* l = loop.Get()) Listen(l->OnPlayerInLoopChanged, [this](bool v) { OnLoopStateChanged(v); });
  BuildOutline();
}

void BalaoEffectLine::BuildOutline() {
  LineRenderer* l = line.Get();
  if (!l) return;
  const int count = std::max(static_cast<int>(points), 0);
  const float loopScale = loop ? loop->transform().lossyScale().x : 1.0f;
  const float r = radius * loopScale;
  l->SetEnabled(true);
  lineOriginalPositions.assign(static_cast<size_t>(count), Vec2{});
  for (int i = 0; i < count; ++i) {
    const float a = static_cast<float>(i) * (360.0f / points) * kDeg2Rad;
    lineOriginalPositions[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
  }
  outline_ = lineOriginalPositions;
  DrawLine();
}

void BalaoEffectLine::DrawLine() {
  LineRenderer* l = line.Get();
  const Vec2 c = transform().position();
  if (!l || (!outlineMoved_ && c == drawnAt_ && l->positionCount() > 0)) return;
  drawnAt_ = c;
  if (outlineMoved_) {
    outlineMoved_ = false;
    smoothFresh_ = false;
    SmoothClosedInto(outline_, c, l->points);
    return;
  }
  // A moving loop whose ring is at rest only shifts the curve: it is worked out once, from the
  // object's position, and moved along.
  if (!smoothFresh_) SmoothClosedInto(outline_, {}, smooth_);
  smoothFresh_ = true;
  l->points.resize(smooth_.size());
  for (size_t k = 0; k < smooth_.size(); ++k) l->points[k] = smooth_[k] + c;
}

void BalaoEffectLine::OnLoopStateChanged(bool inside) {
  if (inside == lastInsideLoop) return;
  // Stored before the exits below, so repeated reports of the same state do nothing and leaving
  // the loop arms the next ripple.
  lastInsideLoop = inside;
  if (!inside || !loop) return;
  GameObject* ball = engine().FindWithTag("Player");
  if (!ball) return;
  const Vec2 d = ball->transform().position() - loop->transform().position();
  float angle = std::atan2(d.y, d.x) * 57.29578f;
  if (angle < 0) angle += 360;
  Ripple(angle);
}

void BalaoEffectLine::Ripple(float angle) {
  // The drawn ring does not turn with the object, since the outline offsets are added to its
  // position unrotated.
  transform().SetRotation(angle);
  StartCoroutine(HideLoopSprite(0));
  StartCoroutine(ShowLine(0));
  for (const RipplePair& p : RipplePairs(angle, pointCount(), totalAnimTime))
    StartCoroutine(UpdateLinesRoutine(p.first, p.other, p.delay));
}

Routine BalaoEffectLine::HideLoopSprite(float delay) {
  co_await WaitForSeconds(delay);
  co_await NextFrame();
  if (SpriteRenderer* s = loopSpriteRender.Get()) s->SetEnabled(false);
  pictureHidden_ = true;
}

void BalaoEffectLine::LateUpdate() {
  DrawLine();
  if (!pictureHidden_) return;
  SpriteRenderer* s = loopSpriteRender.Get();
  LineRenderer* l = line.Get();
  if (s && l) l->startColor = l->endColor = s->color;
}

Routine BalaoEffectLine::ShowLine(float delay) {
  co_await WaitForSeconds(delay);
  co_await NextFrame();
  if (LineRenderer* l = line.Get()) l->SetEnabled(true);
}

void BalaoEffectLine::AnimatePoint(int index, Vec2 to, bool out) {
  if (index < 0 || index >= pointCount()) return;
  // The Ref lets the callback do nothing once the component is gone. The index stays valid because
  // outline_ keeps its size after BuildOutline.
  Ref<BalaoEffectLine> self = this;
  engine()
      .tweens()
      .Value<Vec2>(&gameObject(), outline_[static_cast<size_t>(index)], to, animTime,
                   [self, index](Vec2 p) {
                     if (BalaoEffectLine* e = self.Get()) {
                       e->outline_[static_cast<size_t>(index)] = p;
                       e->outlineMoved_ = true;
                     }
                   })
      .SetEase(out ? Ease::EaseInQuad : Ease::Spring);
}

Routine BalaoEffectLine::UpdateLinesRoutine(int first, int other, float delay) {
  co_await WaitForSeconds(delay);
  const float loopScaleX = loop ? loop->transform().localScale().x : 1.0f;
  for (int index : {first, other}) {
    if (index < 0 || static_cast<size_t>(index) >= lineOriginalPositions.size()) continue;
    AnimatePoint(index, CrestOf(lineOriginalPositions[static_cast<size_t>(index)], {}, loopScaleX), true);
  }
  // This wait counts from the start of the outward move, so the return begins 2 × delay + animTime
  // after the entry: with the default times and 40 points, 0.57 s for the first pair and 1.064 s
  // for the last.
  co_await WaitForSeconds(delay + animTime);
  for (int index : {first, other}) {
    if (index < 0 || static_cast<size_t>(index) >= lineOriginalPositions.size()) continue;
    AnimatePoint(index, lineOriginalPositions[static_cast<size_t>(index)], false);
  }
}

}  // namespace gyre
