#pragma once
// InfinityModeScore: the endless-mode score as stored. The running score carries over from one
// won endless level to the next and falls back to 0 when the ball dies, the level restarts,
// another scene starts or the application quits; the best score is stored encrypted. The
// endless scene's scorer (levelgen) adds the points of each entry; the game manager ends the
// count. Keys in store_keys.h.
#include "platform/event.h"

namespace gyre {

class Engine;

class InfinityModeScore {
 public:
  InfinityModeScore() = delete;

  /// Points of an entry `delta` game seconds after the previous one: clamp(100 / Δ, 10, 1000),
  /// rounded to the nearest int (halves to even).
  static int Gain(float delta);
  /// Running endless score (0 when absent).
  static int Score(Engine& engine);
  /// Stores `value`; a value above the best score writes BestScore first; raises OnScoreChanged.
  static void SetScore(Engine& engine, int value);
  /// Best endless score (0 when absent or unreadable).
  static int BestScore(Engine& engine);
  /// Stores the encrypted decimal text, then raises OnBestScoreChanged.
  static void SetBestScore(Engine& engine, int value);
  /// A stored value that nothing in the game uses (encrypted decimal text).
  static int BestScorePosition(Engine& engine);
  static void SetBestScorePosition(Engine& engine, int value);
  /// Score = 0.
  static void FinishScoreCounting(Engine& engine);
  /// Raised with the new score whenever it is written.
  static inline Event<int> OnScoreChanged;
  /// Raised with the new best score whenever it is written.
  static inline Event<int> OnBestScoreChanged;
};

}  // namespace gyre
