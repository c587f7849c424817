/*
 * Runs a loop-entry countdown around a swing. Start hides the loops and waits for the swing's
 * first report, which removes the platform and starts LoopReveal. Loop reports go to
 * EnterLoopEvent: an entry hides the other loops and may lower globalEntradasNecessarias, while an
 * exit starts Reshow, which hands that shared counter back to the loops and picks which of them
 * are shown.
 */
#include "challenges/balanco_challenge.h"

#include <cmath>

#include "core/game_events.h"
#include "core/level_loop.h"
#include "core/level_swing.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

namespace {
constexpr float kSpikesScaleX = 0.33f, kSpikesSeconds = 0.5f;
constexpr float kPlatformGoneSeconds = 0.2f, kHelpGoneSeconds = 0.05f;
}  // namespace

void BalancoChallenge::Start() {
  SeedShuffle(static_cast<std::uint32_t>(engine().utcClock().NowUnixMillis()));
  loops.clear();
  for (LevelLoop* loop : engine().FindObjectsOfType<LevelLoop>()) loops.emplace_back(loop);
  if (GameObject* spikes = spikesTransform.Get()) {
    const Vec2 s = spikes->transform().localScale();
    engine().tweens().Scale(spikes, {kSpikesScaleX, s.y}, kSpikesSeconds).SetEase(Ease::EaseOutQuad).SetLoops(LoopMode::PingPong);
  }
  for (const Ref<LevelLoop>& ref : loops) {
    LevelLoop* loop = ref.Get();
    loop->SetEntradasNecessarias(globalEntradasNecessarias);
    Listen(loop->OnPlayerInLoopChanged, [this](bool v) { EnterLoopEvent(v); });
    loop->HideLoop();
  }
  if (LevelSwing* swing = balanco.Get())
    firstConnection_ = Connection(swing->OnConnectChanged, [this](bool v) { OnFirstConnection(v); });
  else
    Log::Error("BalancoChallenge: no swing");
}

void BalancoChallenge::OnFirstConnection(bool /*v*/) {
  // Dropping the connection makes this a one-time step; a later catch or release would otherwise
  // start the reveal again.
  firstConnection_ = Connection();
  if (GameObject* platform = startPlatformTranform.Get()) {
    // The object lives on for 0.2 s while it shrinks, so its colliders go off now and the ball
    // can't rest on it meanwhile.
    for (Collider2D* c : platform->GetComponentsInChildren<Collider2D>()) c->SetEnabled(false);
    engine().tweens().Scale(platform, {0, 0}, kPlatformGoneSeconds).SetEase(Ease::EaseInOutQuad);
    engine().Destroy(platform, kPlatformGoneSeconds);
  }
  if (GameObject* help = helpMsgCanvas.Get()) engine().Destroy(help, kHelpGoneSeconds);
  StartCoroutine(LoopReveal(kRevealSeconds));
}

Routine BalancoChallenge::LoopReveal(float totalSeconds) {
  if (loops.empty()) co_return;
  // The check above keeps this from dividing by zero; four loops in 1 s appear 0.25 s apart, the
  // first after 0.25 s.
  const float step = totalSeconds / static_cast<float>(loops.size());
  // A copy: a reshow may reorder the list while the reveal runs.
  const std::vector<Ref<LevelLoop>> order = loops;
  for (size_t i = 0; i < order.size(); ++i) {
    co_await WaitForSeconds(step);
    if (i % 2 == 0) PlayGameSound(engine(), GameSound::PlayerJump);
    if (LevelLoop* loop = order[i].Get()) loop->ShowLoop();
  }
}

void BalancoChallenge::EnterLoopEvent(bool v) {
  if (!v) {
    StartCoroutine(Reshow());
    return;
  }
  for (const Ref<LevelLoop>& ref : loops) {
    LevelLoop* loop = ref.Get();
    if (!loop) continue;
    if (!loop->PlayerInLoop()) {
      loop->HideLoop();
      continue;
    }
    Log::Error("Player in " + loop->gameObject().name() + ". EntradasNec = " + std::to_string(loop->EntradasNecessarias()));
    // The loop took its own entry off already: a loop whose demand had gone below 0 counts none.
    if (loop->EntradasNecessarias() >= 0) --globalEntradasNecessarias;
  }
}

Routine BalancoChallenge::Reshow() {
  co_await WaitForSeconds(kReshowDelay);
  for (const Ref<LevelLoop>& ref : loops)
    if (LevelLoop* loop = ref.Get()) loop->SetEntradasNecessarias(globalEntradasNecessarias);
  const bool final = globalEntradasNecessarias <= 0;
  if (final)
    for (const Ref<LevelLoop>& ref : loops)
      if (LevelLoop* loop = ref.Get()) {
        loop->isLastLoop = true;
        if (SpriteRenderer* picture = loop->Picture()) picture->color = kLastLoopColor;
      }
  Shuffle(loops);
  // nearbyint rounds halves to even in the default mode: 5 loops give 2.5 and hide 2, 7 give 3.5
  // and hide 4.
  const int hide = static_cast<int>(std::nearbyint(static_cast<float>(loops.size()) * kHiddenShare));
  int shown = 0;
  for (size_t i = 0; i < loops.size(); ++i) {
    LevelLoop* loop = loops[i].Get();
    if (!loop) continue;
    if (!final && static_cast<int>(i) < hide) {
      loop->HideLoop();
    } else {
      if (loop->Hidden()) loop->ShowLoop();
      ++shown;
    }
  }
  // Zero shown loops means no free ones below, so the last loops keep the counter's value.
  if (final) shown = 0;
  // Five shown loops give a product between 1.5 and 2.5, so one or two become free.
  int freeLoops = static_cast<int>(std::floor(SharedRandom::Range(kMinFreeShare, kMaxFreeShare) * static_cast<float>(shown)));
  for (const Ref<LevelLoop>& ref : loops) {
    if (freeLoops <= 0) break;
    LevelLoop* loop = ref.Get();
    if (!loop || loop->Hidden()) continue;
    // A free loop's demand falls to −1 when entered, and EnterLoopEvent then leaves the shared
    // counter alone.
    loop->SetEntradasNecessarias(0);
    Log::Info(loop->gameObject().name() + " zerada entradas necessarias. " + std::to_string(loop->EntradasNecessarias()));
    --freeLoops;
  }
}

}  // namespace gyre
