/*
 * Starts a new run when a scene change is announced, or at the scene's unloading if none was
 * announced.
 */
#include "core/level_session.h"

#include "core/game_events.h"
#include "platform/settings.h"

namespace gyre {

LevelSession::LevelSession(Engine& engine)
    : encryption_(engine.settings().encryptionKey),
      sceneChanging_(GameEvents::Of(engine).SceneChanging,
                     [this](const std::string&) {
                       BeginRun();
                       runBegun_ = true;
                     }),
      sceneUnloading_(engine.onSceneUnloading, [this](const std::string&) {
        // An announced change has already begun the run; beginning it again would drop state made
        // since then.
        if (!runBegun_) BeginRun();
        runBegun_ = false;
      }) {}

void LevelSession::SetEntradasNec(int value) {
  entradasNec_ = value;
  OnEntradaNecChanged.Invoke(value);
}

void LevelSession::BeginRun() {
  // Cleared before the event below, so listeners calling ThisRun get fresh state.
  run_.clear();
  SetEntradasNec(0);
}

}  // namespace gyre
