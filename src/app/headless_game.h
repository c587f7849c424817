#pragma once
// Drives the game headless frame by frame on the virtual clock, as a player would: from a named
// scene, or started as plain `gyre` starts it (a first launch plays the intro, a later one
// resumes the saved level), with scheduled presses of named buttons and keys and pointer clicks
// on UI elements by name. Records every scene load with the first frame it runs.
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/input/input_schedule.h"

namespace gyre {

class Engine;
class ManualRealClock;

/// A pointer click on the UI element named `target`: pressed on `frame`, released on the next.
struct ScheduledClick {
  long long frame = 0;
  std::string target;
};

/// What a run is given to press: button and key entries, and clicks.
struct DriveInputs {
  InputSchedule schedule;
  std::vector<ScheduledClick> clicks;
};

/// Reads a schedule file as `gyre replay` does, also accepting {"frame": F, "click": "Name"}
/// entries; none with `error` filled when it cannot be read.
std::optional<DriveInputs> ReadDriveInputs(const std::string& path, std::string* error);
/// The same from JSON text.
std::optional<DriveInputs> ParseDriveInputs(std::string_view json, std::string* error);

struct SceneStart {
  std::string scene;
  /// The first frame the scene ran (the run's first frame is 1).
  long long frame = 0;
};

class HeadlessGame {
 public:
  /// `engine` has its systems (input and UI among them) and steps on `clock`.
  HeadlessGame(Engine& engine, ManualRealClock& clock);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  /// Loads `scene`, or with an empty name starts the game as plain `gyre` does; false with
  /// `error` filled when the scene does not load. A level's scene opens as that level (unlocked
  /// first, then chosen as on the level map).
  bool Start(const std::string& scene, std::string& error);
  /// Adds presses and clicks, their frames counted from the run's first frame plus `offset`.
  void Add(const DriveInputs& inputs, long long offset = 0);
  /// Runs one frame; false with `error` filled when a click's element is not on screen.
  bool Step(std::string& error);
  /// Frames run so far.
  long long frame() const { return frame_; }
  const std::vector<SceneStart>& scenes() const { return scenes_; }

 private:
  bool ClickPosition(const std::string& target, Vec2& window, std::string& error) const;

  Engine& engine_;
  ManualRealClock& clock_;
  std::vector<ScheduledInput> pending_;  // by frame
  std::vector<ScheduledClick> clicks_;
  std::vector<SceneStart> scenes_;
  Connection sceneLoads_;
  Connection startUp_;
  long long frame_ = 0;
};

}  // namespace gyre
