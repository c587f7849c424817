/*
 * Orders the group's sprites in depth on creation, then a coroutine starts an endless
 * back-and-forth tween on each in turn.
 */
#include "effects/blur_group.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

void BlurGroup::Awake() {
  sprites.clear();
  originalPositions.clear();
  int k = 0;
  for (SpriteRenderer* r : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
    r->sortingOrder = -(k + 1);
    ++k;
    sprites.emplace_back(r);
    originalPositions.push_back(r->transform().position());
  }
  StartCoroutine(DriftAll());
}

Routine BlurGroup::DriftAll() {
  for (size_t i = 0; i < sprites.size(); ++i) {
    // The waits add up, so the third picture starts 0.6 to 2.4 s after the coroutine does.
    co_await WaitForSeconds(SharedRandom::Range(0.2f, 0.8f));
    const int a = SharedRandom::Range(0, 360);
    const int b = SharedRandom::Range(0, 360);
    const float duration = SharedRandom::Range(3.0f, 5.0f);
    // Looked up after the wait, since the picture may have gone meanwhile.
    SpriteRenderer* r = sprites[i].Get();
    if (!r) continue;
    // For example, 30 and 40 give (0.6, 0.8).
    const Vec2 to = Vec2{static_cast<float>(a), static_cast<float>(b)}.Normalized();
    engine().tweens().MoveLocal(&r->gameObject(), to, duration).SetEase(Ease::EaseOutQuad).SetLoops(LoopMode::PingPong);
  }
}

}  // namespace gyre
