#pragma once
// A headless engine for the challenge components, built by code: faces of loops, a ball, a
// cannon and a swing stand in for the mechanics, and frames step on a manual clock at 100 fps.
#include <memory>
#include <string>

#include "core/level_ball.h"
#include "core/level_loop.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "support/test_key.h"

namespace gyre::challenges_test {

/// A loop that keeps what a level script does to it.
class FakeLoop : public LevelLoop {
 public:
  int entries = 1;
  bool hidden = false;
  bool inside = false;
  int shows = 0;
  bool PlayerInLoop() const override { return inside; }
  int EntradasNecessarias() const override { return entries; }
  void SetEntradasNecessarias(int value) override { entries = value; }
  bool Hidden() const override { return hidden; }
  void HideLoop() override { hidden = true; }
  void ShowLoop() override {
    hidden = false;
    ++shows;
  }
  /// The ball comes in (true) or goes out (false), as the loop reports it.
  void Report(bool in) {
    inside = in;
    if (in) --entries;
    OnPlayerInLoopChanged.Invoke(in);
  }
};

/// A ball that counts its deaths.
class FakeBall : public LevelBall {
 public:
  int deaths = 0;
  float LaunchForce() const override { return 16; }
  void PlayerDie(float /*delay*/) override { ++deaths; }
};

struct ChallengeScene {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};

  ChallengeScene() { engine.SetTargetFrameRate(100); }

  template <typename T>
  T* Make(const std::string& name, Vec2 at = {}) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<T>();
  }
  FakeBall* Ball(Vec2 at) {
    FakeBall* b = Make<FakeBall>("Ball", at);
    b->gameObject().SetTag("Player");
    return b;
  }
  /// Runs frames for `seconds` (game time too at time scale 1).
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < frames; ++i) engine.StepHeadless(clock);
  }
};

}  // namespace gyre::challenges_test
