#pragma once
// Plays one level headless from a press schedule, on the virtual clock, as a player choosing it on
// the level map would: the level is unlocked and made the saved current level, the launch's
// start-up runs, and the schedule drives the same virtual buttons a player presses. Every run
// starts from a fresh engine, a fixed UTC date and a reseeded shared generator, so the same
// schedule always gives the same result. A batch of runs plays the frames on which their
// schedules agree once, and goes on from there in forked copies of that level (see RunBatch).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_schedule.h"

namespace gyre {

class ContentLibrary;
class Engine;
class KeyValueStore;
struct Settings;

enum class LevelOutcome { Won, Died, Timeout };
const char* LevelOutcomeName(LevelOutcome outcome);

/// Where a run stands; ordered so that a larger value is further through the level.
struct LevelProgress {
  bool won = false;
  /// Required entries counted so far (the level's demand minus what is still open).
  int entries = 0;
  /// `ordem` of the tracked object holding the ball now (−1: none).
  int heldOrdem = -1;
  auto operator<=>(const LevelProgress&) const = default;
};

/// A loop still demanding entries when a run ended.
struct UnenteredLoop {
  /// The placed chunk holding the loop: its index among the level's chunks in placement order
  /// and its object's name (−1 and empty: the loop is in no chunk).
  int chunk = -1;
  std::string chunkName;
  /// The loop's object and its world position.
  std::string name;
  float x = 0, y = 0;
  /// Entries it still demands.
  int entries = 0;
  /// Its place in the level's tracking sequence (−1: untracked).
  int ordem = -1;
  bool operator==(const UnenteredLoop&) const = default;
};

struct LevelRunResult {
  LevelOutcome outcome = LevelOutcome::Timeout;
  /// Frames run (the win's or death's frame for those outcomes).
  long long frames = 0;
  /// The level timer's whole seconds at the win (0 otherwise).
  int levelTime = 0;
  /// The score credited by the win (0 otherwise).
  int levelScore = 0;
  /// Why the level could not be played at all (no such level, its scene does not load); empty
  /// when it ran.
  std::string error;
  LevelProgress progress;
  /// First frame after `stopWhenHeldAfter` on which something held the ball (−1: none).
  long long heldFrame = -1;
  /// What stood at `heldFrame` is a swing's grab range rather than a holder: the press that
  /// follows hangs the ball and its release lets go, so its length matters.
  bool heldBySwing = false;
  /// In a survival challenge (the knives): the seconds still to survive at the last frame run
  /// (0 once the time is up); −1 in any other level.
  float survivalLeft = -1;
  /// The loops still demanding entries on the run's last frame, in creation order: why a lost
  /// level's last loop never opened. Empty when the ball died (the level starts over).
  std::vector<UnenteredLoop> unentered;
  bool operator==(const LevelRunResult&) const = default;
};

struct LevelRunOptions {
  int level = 1;
  InputSchedule schedule;
  /// Give up after this many frames.
  long long maxFrames = 60 * 120;
  /// When >= 0: stop on the first frame after this one on which a loop, cannon or swing takes
  /// hold of the ball, or the ball comes into a swing's grab range (the autoplayer's segment
  /// end), after having been free.
  long long stopWhenHeldAfter = -1;
  /// When set: called after every frame with the level's engine and the frame's number (tests
  /// look at the level mid-run through it).
  std::function<void(Engine& engine, long long frame)> onFrame;
  /// Ints written to the store before the level starts (an endless seed, map size, selections).
  std::vector<std::pair<std::string, int>> storeInts;
};

class LevelRunner {
 public:
  /// `settings` and `content` outlive the runner; content caches its parsed files across runs.
  LevelRunner(const Settings& settings, ContentLibrary& content) : settings_(settings), content_(content) {}
  /// Runs the level into `store` (which first gets the level unlocked and chosen).
  LevelRunResult Run(const LevelRunOptions& options, KeyValueStore& store) const;
  /// The results of Run for every try, each on a fresh store of its own, in the order of `tries`
  /// and equal to them field for field; but a frame on which the schedules of several tries
  /// agree (so far) is played once: one engine plays on until a frame where some of them part,
  /// and there a forked copy of it goes on with each group that parts. A try then costs the
  /// frames after it departs from the others, not its whole run. Tries of another level or other
  /// `storeInts` part at the start. `onFrame` is not called (the frames run in other processes).
  /// `jobs`: processes that may play at once (1: one after another); results never depend on it.
  /// A try whose process fails (a crash) gets a result with `error` saying so.
  std::vector<LevelRunResult> RunBatch(const std::vector<LevelRunOptions>& tries, int jobs = 1) const;

 private:
  const Settings& settings_;
  ContentLibrary& content_;
};

/// One line of JSON for a replay result: {"level", "result", "frames", "level_time", "level_score"}.
std::string ReplayResultJson(int level, const LevelRunResult& result);

}  // namespace gyre
