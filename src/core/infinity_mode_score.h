#pragma once
// InfinityModeScore: the endless-mode running score. For now only the stored score and its
// reset; scoring entries and the displays come with the endless mode.
#include "platform/event.h"

namespace gyre {

class Engine;

class InfinityModeScore {
 public:
  InfinityModeScore() = delete;

  /// Running endless score ("iunfy747injwedf823f3", 0 when absent).
  static int Score(Engine& engine);
  /// Raised with the new score whenever it is written.
  static inline Event<int> OnScoreChanged;
  /// Ends the running score: stores 0, then raises OnScoreChanged.
  static void FinishScoreCounting(Engine& engine);
};

}  // namespace gyre
