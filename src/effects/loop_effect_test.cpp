/*
 * Plays a ripple of pictures around a loop each time the ball's inside state changes, unless
 * flashes are reduced. Awake subscribes to the loop and lays the pictures out once; every burst
 * then turns the ring towards the ball, hides the loop's picture, queues all the tweens with
 * delays, and leaves a coroutine to show the picture again.
 */
#include "effects/loop_effect_test.h"

#include <cmath>

#include "core/fake_db.h"
#include "core/level_loop.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

// Pairs close in from both ends of the ring. With n 6 and a total of 1.2 they are (0, 5) at 0, (1,
// 4) at 0.2 and (2, 3) at 0.4.
std::vector<LoopEffectTest::BurstPair> LoopEffectTest::BurstPairs(int n, float totalAnimTime) {
  std::vector<BurstPair> out;
  if (n <= 0) return out;
  float d = 0;
  for (int i = 0; i < n / 2; ++i) {
    out.push_back({i, n - 1 - i, d});
    d += totalAnimTime / static_cast<float>(n);
  }
  return out;
}

// For that example and an animTime of 0.5 the result is 0.4 + 0.5 = 0.9.
float LoopEffectTest::ShowAgainAfter(int n, float animTime, float totalAnimTime) {
  const auto pairs = BurstPairs(n, totalAnimTime);
  return (pairs.empty() ? 0.0f : pairs.back().delay) + animTime;
}

void LoopEffectTest::Awake() {
  loop = gameObject().GetComponentInParent<LevelLoop>();
  if (LevelLoop* l = loop.Get()) Listen(l->OnPlayerInLoopChanged, [this](bool v) { OnLoopStateChanged(v); });
  const Transform* parent = transform().parent();
  const float s = parent ? parent->localScale().x : 1.0f;
  for (int i = 0; i < howMany; ++i) {
    GameObject* piece = engine().CreateObject("BurstPiece", &transform());
    auto* r = piece->AddComponent<SpriteRenderer>();
    r->sprite = sp;
    r->sortingLayerName = "Default";
    piece->transform().SetPosition(transform().position() + Vec2{0, s});
    // Each piece is placed straight above the centre, then this turn carries it round with its
    // parent. After howMany turns the sum is 360 degrees, so the ring ends at its starting angle.
    transform().SetLocalRotation(transform().localRotation() + 360.0f / static_cast<float>(howMany));
  }
  effectTransforms.clear();
  for (SpriteRenderer* r : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
    if (&r->gameObject() != &gameObject()) effectTransforms.emplace_back(&r->gameObject());
}

void LoopEffectTest::OnLoopStateChanged(bool inside) {
  if (inside == lastInsideLoop) return;
  // Recorded before the flash check, so the state stays right while bursts are turned off.
  lastInsideLoop = inside;
  // A burst blinks the loop's picture off and on: left out when the player turned flashes off.
  if (FakeDB::ReduceFlashes(engine())) return;
  LevelLoop* l = loop.Get();
  GameObject* ball = engine().FindWithTag("Player");
  if (!l || !ball) return;
  ++bursts_;
  const Vec2 d = ball->transform().position() - l->transform().position();
  // The layout starts straight up, hence the 90 degrees: a ball directly above gives 90 - 90 = 0.
  transform().SetRotation(std::atan2(d.y, d.x) * kRad2Deg - 90);
  if (SpriteRenderer* s = loopSpriteRender.Get()) s->SetEnabled(false);

  const int n = static_cast<int>(effectTransforms.size());
  const float loopScaleX = l->transform().localScale().x != 0 ? l->transform().localScale().x : 1.0f;
  const Vec2 c = transform().position();
  TweenManager& tweens = engine().tweens();
  for (const BurstPair& p : BurstPairs(n, totalAnimTime)) {
    for (int index : {p.a, p.b}) {
      GameObject* o = effectTransforms[static_cast<size_t>(index)].Get();
      if (!o) continue;
      const Vec2 here = o->transform().position();
      // A piece 2 units out on a loop scaled 2 travels 2 × 1.05 / 2 = 1.05 units.
      const Vec2 out = here + (here - c) * (1.05f / loopScaleX);
      tweens.Move(o, out, animTime).SetDelay(p.delay).SetEase(Ease::EaseInQuad);
      tweens.Move(o, here, animTime).SetDelay(p.delay + animTime).SetEase(Ease::Spring);
      tweens.Scale(o, Vec2{1, 0.1f}, 0).SetDelay(p.delay).SetEase(Ease::Spring);
      // Starts during the way back: with animTime 0.5 and no delay, the return runs from 0.5 to
      // 1.0 and the shrinking from 0.7 to 1.2.
      tweens.Scale(o, Vec2{0, 0}, animTime).SetDelay(p.delay + animTime * 1.4f).SetEase(Ease::EaseOutQuad);
    }
  }
  StartCoroutine(ShowLoopSpriteAfter(ShowAgainAfter(n, animTime, totalAnimTime)));
}

Routine LoopEffectTest::ShowLoopSpriteAfter(double realSeconds) {
  co_await WaitForSecondsRealtime(realSeconds);
  if (SpriteRenderer* s = loopSpriteRender.Get()) s->SetEnabled(true);
}

}  // namespace gyre
