/*
 * Drives an engine frame by frame without a window, feeding it presses, releases and clicks on
 * named UI elements. Inputs are parsed from JSON into a schedule and a click list, and Add merges
 * them into two queues sorted by frame. Start opens the first scene, then each Step takes what is
 * due from the queues, turns clicks into presses on the press surface, and runs one engine frame.
 * Both queues must stay sorted, because Step reads them from the front.
 */
#include "app/headless_game.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/play_level.h"
#include "core/app_first_start_executor.h"
#include "core/level_catalogue.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace gyre {

namespace {

constexpr std::size_t kMaxInputsFileBytes = 64u << 20;

// Always returns false, so a caller can report and return in one statement; with a null error the
// reason is dropped.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

}  // namespace

std::optional<DriveInputs> ParseDriveInputs(std::string_view json, std::string* error) {
  DriveInputs out;
  // Dereferences target without an end check, so it relies on being called only for entries that
  // have a "click" key.
  auto readClick = [&out](const nlohmann::json& entry, std::size_t i, std::string* why) {
    const std::string where = "entry " + std::to_string(i) + ": ";
    const auto frame = entry.find("frame");
    const auto target = entry.find("click");
    if (frame == entry.end() || !frame->is_number_integer() || frame->get<long long>() < 0)
      return Fail(why, where + "\"frame\" must be a non-negative integer");
    // Step makes the press and the release of a click itself, so an entry may not set either.
    if (entry.contains("press") || entry.contains("release"))
      return Fail(why, where + "a click takes neither \"press\" nor \"release\"");
    if (!target->is_string() || target->get<std::string>().empty())
      return Fail(why, where + "the clicked element's name must be a non-empty string");
    out.clicks.push_back({frame->get<long long>(), target->get<std::string>()});
    return true;
  };
  std::optional<InputSchedule> schedule = InputSchedule::FromJson(json, error, "click", readClick);
  if (!schedule) return std::nullopt;
  out.schedule = std::move(*schedule);
  // Stable, so clicks on one frame keep their file order: A at 5, B at 3, C at 5 become B, A, C.
  std::stable_sort(out.clicks.begin(), out.clicks.end(),
                   [](const ScheduledClick& a, const ScheduledClick& b) { return a.frame < b.frame; });
  return out;
}

std::optional<DriveInputs> ReadDriveInputs(const std::string& path, std::string* error) {
  std::string reason;
  const std::optional<std::string> text = ReadRegularFile(path, kMaxInputsFileBytes, reason);
  if (!text) {
    Fail(error, "cannot read " + path + ": " + reason);
    return std::nullopt;
  }
  // The parser's reason is caught locally so that the path can go in front of it, even when the
  // caller passed a null error.
  std::optional<DriveInputs> inputs = ParseDriveInputs(*text, &reason);
  if (!inputs) Fail(error, path + ": " + reason);
  return inputs;
}

HeadlessGame::HeadlessGame(Engine& engine, ManualRealClock& clock) : engine_(engine), clock_(clock) {
  // A load is applied at the end of a frame, so the new scene's first frame is the next one.
  sceneLoads_ = Connection(engine_.onSceneLoaded, [this](const std::string& scene) {
    scenes_.push_back({scene, frame_ + 1});
  });
}

bool HeadlessGame::Start(const std::string& scene, std::string& error) {
  std::string name = scene;
  if (name.empty()) {
    startUp_ = AppFirstStartExecutor::RunAfterFirstSceneLoad(engine_);
    name = GameStartScene(engine_);
  } else if (const std::optional<int> level = LevelOfScene(name)) {
    // A level's scene opens as that level, unlocked first as replay's levels are: the level's
    // start reads the saved current level, and sends the player away from a locked one.
    if (!LEVEL::IsUnlocked(engine_, *level)) LEVEL::UnlockLevelNumber(engine_, *level);
    if (!ChooseLevelToPlay(engine_, *level, error)) return false;
    startUp_ = AppFirstStartExecutor::RunAfterFirstSceneLoad(engine_);
  }
  if (name.empty() || !engine_.LoadSceneNow(name)) {
    error = "cannot open scene \"" + name + "\"";
    return false;
  }
  return true;
}

// Shifts frames by offset: an entry at 10 added with offset 100 falls due at 110. Entries whose
// frame has already passed are not dropped; the next Step delivers them.
void HeadlessGame::Add(const DriveInputs& inputs, long long offset) {
  for (ScheduledInput e : inputs.schedule.entries()) {
    e.frame += offset;
    pending_.push_back(std::move(e));
  }
  for (ScheduledClick c : inputs.clicks) {
    c.frame += offset;
    clicks_.push_back(std::move(c));
  }
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const ScheduledInput& a, const ScheduledInput& b) { return a.frame < b.frame; });
  std::stable_sort(clicks_.begin(), clicks_.end(),
                   [](const ScheduledClick& a, const ScheduledClick& b) { return a.frame < b.frame; });
}

bool HeadlessGame::ClickPosition(const std::string& target, Vec2& window, std::string& error) const {
  const UiSystem* ui = UiSystem::Of(engine_);
  const GameObject* object = engine_.Find(target);
  if (ui && object) {
    for (const UiSystem::Element& e : ui->CollectElements()) {
      const GameObject& owner = e.graphic->gameObject();
      // The first collected element on the target or anywhere below it is taken, so a target whose
      // picture sits on a child can be clicked.
      if (&owner != object && !owner.transform().IsChildOf(object->transform())) continue;
      const float k = ui->dpiScale();
      const Vec2 centre{e.pixelRect.x + e.pixelRect.w / 2, e.pixelRect.y + e.pixelRect.h / 2};
      // Converts pixels to window units and flips the vertical axis: with scale 2, height 1440 and
      // centre (400, 1000), the result is (200, 220).
      window = {centre.x / k, (ui->screenSize().y - centre.y) / k};
      return true;
    }
  }
  error = "no UI element named \"" + target + "\" on screen at frame " + std::to_string(frame_ + 1);
  return false;
}

bool HeadlessGame::Step(std::string& error) {
  const long long next = frame_ + 1;
  InputSchedule now;
  // Earlier frames' entries were handed over already; entries for frame 0 go with the first.
  auto first = std::find_if(pending_.begin(), pending_.end(), [&](const ScheduledInput& e) { return e.frame > next; });
  // Handed over as frame 0, so the input system applies them on this frame whatever its count.
  for (auto it = pending_.begin(); it != first; ++it) now.Add({0, it->press, it->button, it->pointer});
  pending_.erase(pending_.begin(), first);
  while (!clicks_.empty() && clicks_.front().frame <= next) {
    Vec2 at;
    // Looked up before the frame runs, so the click lands where the previous frame left the
    // element.
    if (!ClickPosition(clicks_.front().target, at, error)) return false;
    now.Add({0, true, std::string(kPressSurface), at});
    // Everything due by next was erased above, so what remains is at next + 1 or later and
    // inserting at the front keeps the queue sorted. A click on frame 5 is released on frame 6.
    pending_.insert(pending_.begin(), ScheduledInput{next + 1, false, std::string(kPressSurface), at});
    clicks_.erase(clicks_.begin());
  }
  if (InputSystem* input = InputSystem::Of(engine_)) input->SetSchedule(std::move(now), 0);
  engine_.StepHeadless(clock_);
  frame_ = next;
  return true;
}

}  // namespace gyre
