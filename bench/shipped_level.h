#pragma once
// A shipped campaign level opened as the game opens it, for the benchmarks: chosen as on the level
// map, the launch's start-up hooked in, the systems of a play session (input, physics, silent
// audio, drawing when a renderer is given, UI) on a manual clock. Nobody presses, so the ball falls
// into the level's first loop and circles there: the steady state a player sees most.
#include <memory>
#include <string>
#include <vector>

#include "app/game_registry.h"
#include "app/play_level.h"
#include "core/app_first_start_executor.h"
#include "core/level_catalogue.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/input/input_map.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_cache.h"
#include "platform/store.h"
#include "platform/ui/ui_system.h"
#include "support/shipped_game.h"

struct SDL_Renderer;

namespace gyre::bench {

/// The heaviest campaign level shipped so far: five loops, one icy, one hidden until needed.
inline constexpr const char* kHeaviestLevelScene = "level10";

/// The campaign number of the level built from `scene`, or -1 when the build does not ship it.
inline int CampaignLevelOf(const std::string& scene) {
  if (!ShippedGame::Get().content->HasScene(scene)) return -1;
  for (int n = 0; n <= LEVEL::LastLevelNumber(); ++n)
    if (LEVEL::GetLevelData(n).levelNumber == n && LEVEL::GetLevelData(n).buildName == scene) return n;
  return -1;
}

/// The campaign levels the build ships (scenes present), in level order.
inline std::vector<int> ShippedCampaignLevels() {
  std::vector<int> out;
  for (int n = 0; n <= LEVEL::LastLevelNumber(); ++n) {
    const LevelData& d = LEVEL::GetLevelData(n);
    if (d.levelNumber == n && ShippedGame::Get().content->HasScene(d.buildName)) out.push_back(n);
  }
  return out;
}

class ShippedLevel {
 public:
  /// Opens campaign level `level` of `game`; `renderer` null runs headless (nothing is drawn).
  ShippedLevel(int level, SDL_Renderer* renderer, ShippedGame& game = ShippedGame::Get()) {
    // The shared sequence starts as at a launch; the rest of a launch's state is the engine's own.
    SharedRandom::InitState(0);
    engine_ = std::make_unique<Engine>(EngineOptions{.realClock = &clock_, .utcClock = &utc_, .store = &store_,
                                                     .settings = &game.settings, .content = game.content.get()});
    Engine& e = *engine_;
    ConnectGameFeatures(e);
    e.AddSystem(std::make_unique<InputSystem>(InputMap::FromSettings(game.settings.inputButtons)));
    e.AddSystem(std::make_unique<PhysicsWorld>());
    e.AddSystem(AudioSystem::Create({.backend = AudioBackendKind::Null}));
    if (renderer) {
      auto rs = std::make_unique<RenderSystem>(renderer, DefaultTextureRoot());
      render_ = rs.get();
      e.AddSystem(std::move(rs));
    }
    UiSystem::Install(e);
    if (!LEVEL::IsUnlocked(e, level)) LEVEL::UnlockLevelNumber(e, level);
    std::string error;
    if (!ChooseLevelToPlay(e, level, error)) return;
    startUp_ = AppFirstStartExecutor::RunAfterFirstSceneLoad(e);
    ok_ = e.LoadSceneNow(LEVEL::GetLevelData(level).buildName);
  }

  bool ok() const { return ok_; }
  Engine& engine() { return *engine_; }
  RenderSystem* render() { return render_; }
  void Step() { engine_->StepHeadless(clock_); }

  /// Adds `count` copies of the loop template far below and to the right of the level, where the
  /// camera never goes: the cost of loops that exist but are not seen.
  void AddOffscreenLoops(int count) {
    for (int i = 0; i < count; ++i)
      engine_->Instantiate("Prefabs/Loop", {400.0f + 7.0f * static_cast<float>(i % 8), -400.0f - 7.0f * static_cast<float>(i / 8)});
  }

 private:
  ManualRealClock clock_;
  ManualUtcClock utc_{1767225600000};  // 2026-01-01T00:00:00Z, as the level runner
  MemoryStore store_;
  std::unique_ptr<Engine> engine_;
  RenderSystem* render_ = nullptr;
  Connection startUp_;  // declared after the engine: it lets go first
  bool ok_ = false;
};

}  // namespace gyre::bench
