#pragma once
// The autoplayer: searches, press by press, for a schedule that wins a level. From the moment
// something holds the ball, it tries every press time of the next `horizonFrames` (on a grid, then
// to the frame at the edges of the best runs), each try played as a fresh run of the level would
// play it (the tries of one hold share the frames before their presses: LevelRunner::RunBatch),
// and takes the press that takes the ball furthest (a win, then more counted entries, then being
// held again, then the nearest tracked object). When no press moves on from a hold, it goes back
// to the latest earlier hold with another good press left (up to three kept per hold) and tries
// that one: a different landing leaves the ball a different spin. A press's window is the number
// of consecutive press frames that reach that same result: how forgiving the level is there. In
// a swing's grab range the press hangs the ball and its release lets go, so there the search also
// tries how long to hold; as the release is then the moment that counts, the window is the number
// of consecutive hold lengths (release frames) that reach the same result from the chosen press.
#include <vector>

#include "app/level_run.h"

namespace gyre {

struct AutoplayOptions {
  int level = 1;
  /// CPU seconds the search may take: its own and its tries' child processes', all summed.
  double budgetSeconds = 10;
  /// Processes that may play tries at once; the tries and their results do not depend on it.
  int jobs = 1;
  /// Frames between a press and its release.
  int tapFrames = 3;
  /// In a swing's range: press times tried (from the frame the ball came into range), and the
  /// holds tried, from `swingHoldMin` to `swingHoldMax` frames in steps of `swingHoldStep`.
  int swingPressFrames = 24;
  int swingHoldMin = 4;
  int swingHoldMax = 120;
  int swingHoldStep = 4;
  /// Press times tried after each hold, and the grid step of the first pass.
  int horizonFrames = 150;
  int gridStep = 2;
  /// Frames a try may run past its press before it counts as going nowhere.
  int lookaheadFrames = 300;
  /// Longest level.
  long long maxFrames = 60 * 120;
  /// Ints written to each try's store before the level starts (see LevelRunOptions).
  std::vector<std::pair<std::string, int>> storeInts;
};

struct AutoplayResult {
  bool won = false;
  InputSchedule inputs;
  int presses = 0;
  std::vector<int> windows;
  /// Frames each press is held.
  std::vector<int> holds;
  long long rollouts = 0;
  /// Frames played over every rollout: the search's work in level time (60 frames a second).
  long long framesPlayed = 0;
  /// The run of `inputs` (the winning run when `won`).
  LevelRunResult run;
};

AutoplayResult Autoplay(const LevelRunner& runner, const AutoplayOptions& options);

/// {"level", "won", "inputs", "presses", "level_time", "level_score", "windows", "rollouts",
/// "scene", "holds"}.
std::string AutoplayResultJson(int level, const AutoplayResult& result);

}  // namespace gyre
