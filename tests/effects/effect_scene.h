#pragma once
// A headless engine for the effect components: a loop face with the ball above it, built by
// code, and frames stepped on a manual clock.
#include <memory>

#include "core/level_loop.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "support/test_key.h"

namespace gyre::effects_test {

struct EffectScene {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};
  GameObject* ball = nullptr;
  LevelLoop* loop = nullptr;

  explicit EffectScene(float loopScale = 1, Vec2 ballOffset = {0, 2}) {
    engine.SetTargetFrameRate(100);
    GameObject* l = engine.CreateObject("Loop");
    l->transform().SetPosition({5, -3});
    l->transform().SetLocalScale({loopScale, loopScale});
    loop = l->AddComponent<LevelLoop>();
    ball = engine.CreateObject("Ball");
    ball->SetTag("Player");
    ball->transform().SetPosition(l->transform().position() + ballOffset);
  }

  /// Runs frames for `seconds` of real time (game time too at time scale 1).
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < frames; ++i) engine.StepHeadless(clock);
  }
};

}  // namespace gyre::effects_test
