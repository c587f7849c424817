#pragma once
// PlaySignals: what play tells the interface, one set per engine, so that the HUD and its panels
// need no header of the mechanics or the timer. The loops, the level timer and the game manager
// raise these beside their own events; the HUD, the panels and the sound manager listen.
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"

namespace gyre {

/// One loop of the scene at the moment some loop was entered.
struct LoopState {
  float x = 0;                  ///< world x of the loop
  int entradasNecessarias = 0;  ///< entries it still demands
};

/// The scene's loops (creation order), the ball and the global count, after an entry.
struct LoopEntryReport {
  int entradasNec = 0;  ///< the global count of required entries
  bool hasPlayer = false;
  float playerX = 0;    ///< world x of the ball
  std::vector<LoopState> loops;
};

/// A won level, after its score has been credited.
struct LevelWinReport {
  int levelScore = 0;      ///< score credited for this win
  int totalScore = 0;      ///< total score after the credit
  float levelSeconds = 0;  ///< the level's time, seconds
};

struct PlaySignals {
  static PlaySignals& Of(Engine& engine) { return engine.State<PlaySignals>(); }

  /// The level timer's value changed (seconds).
  Event<float> OnLevelTimerChanged;
  /// Some loop was entered.
  Event<const LoopEntryReport&> OnEnterSomeLoop;
  /// The current level was won and recorded.
  Event<const LevelWinReport&> OnLevelWon;
  /// A menu over play opened (false: silence the mechanics' hums) or closed (true: the hum of
  /// whatever holds the ball comes back, unless the player muted the game).
  Event<bool> OnMenuHums;
  /// The pause menu opened (true) or closed (false); in endless mode its settings panel follows.
  Event<bool> OnPauseMenuVisible;
};

}  // namespace gyre
