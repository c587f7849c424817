#pragma once
// AppFirstStartExecutor: the start method run once per launch, after the first scene's objects
// exist and before their first frame. It resumes the level that was current when the game last
// ran.
#include "platform/event.h"

namespace gyre {

class Engine;

class AppFirstStartExecutor {
 public:
  AppFirstStartExecutor() = delete;

  /// True once the start method has run on this engine (its level session); never cleared.
  static bool& FirstExecution(Engine& engine);

  /// Marks the first execution, clears any pending level transition, creates the start marker
  /// from "Prefabs/AppStartedManager" and loads `FakeDB::CurrLevel` when the scene's level differs.
  static void StartMethod(Engine& engine);
  /// Runs StartMethod after the engine's next scene load (the launch's first scene); keep the
  /// returned connection alive until then.
  [[nodiscard]] static Connection RunAfterFirstSceneLoad(Engine& engine);
};

}  // namespace gyre
