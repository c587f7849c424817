/*
 * Turns a JSON list of timed button presses into a list ordered by frame, and back into JSON. Both
 * FromJson forms and FromFile end in one parser, which checks its own entries through ReadEntry
 * and gives up at the first bad one, so a caller gets a whole schedule or none. Add and the parser
 * both leave entries_ sorted by frame with ties in arrival order. Button names are not judged
 * while parsing: CheckButtons does that as a separate call, against names the caller supplies.
 */
#include "platform/input/input_schedule.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/file_read.h"
#include "platform/input/input_map.h"

namespace gyre {

// With frames 5, 5, 9 in the list, a new entry for frame 5 lands at index 2, behind its equals, so
// a press followed by a release on one frame keeps that order.
void InputSchedule::Add(ScheduledInput entry) {
  // Insert after every entry of the same or an earlier frame: stable by frame.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.frame,
                             [](long long f, const ScheduledInput& e) { return f < e.frame; });
  entries_.insert(at, std::move(entry));
}

namespace {
// A pointer position far beyond any window is a mistake, not a place.
constexpr int kMaxPointer = 1 << 20;

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// On failure out may already hold some fields, so the caller has to discard it.
bool ReadEntry(const nlohmann::json& j, size_t index, ScheduledInput& out, std::string* error) {
  const std::string where = "entry " + std::to_string(index) + ": ";
  if (!j.is_object()) return Fail(error, where + "not an object");
  auto frame = j.find("frame");
  if (frame == j.end() || !frame->is_number_integer() || frame->get<long long>() < 0)
    return Fail(error, where + "\"frame\" must be a non-negative integer");
  out.frame = frame->get<long long>();
  auto press = j.find("press"), release = j.find("release");
  // Equal results mean both keys are there or both are missing; either way the entry is refused.
  if ((press == j.end()) == (release == j.end()))
    return Fail(error, where + "needs exactly one of \"press\" and \"release\"");
  auto name = press != j.end() ? press : release;
  if (!name->is_string() || name->get_ref<const std::string&>().empty())
    return Fail(error, where + "the button name must be a non-empty string");
  out.press = press != j.end();
  out.button = name->get<std::string>();
  auto x = j.find("x"), y = j.find("y");
  if ((x == j.end()) != (y == j.end())) return Fail(error, where + "\"x\" and \"y\" go together");
  if (x != j.end()) {
    if (!x->is_number() || !y->is_number()) return Fail(error, where + "\"x\" and \"y\" must be numbers");
    const double px = x->get<double>(), py = y->get<double>();
    // Written as a negated <= because a NaN fails such comparisons and would slip past a plain >
    // test.
    if (!(std::fabs(px) <= kMaxPointer) || !(std::fabs(py) <= kMaxPointer))
      return Fail(error, where + "\"x\" and \"y\" must be window pixels (within " + std::to_string(kMaxPointer) + ")");
    out.pointer = Vec2{static_cast<float>(px), static_cast<float>(py)};
  }
  return true;
}
}  // namespace

std::optional<InputSchedule> InputSchedule::FromJson(std::string_view json, std::string* error) {
  return FromJson(json, error, {}, {});
}

std::optional<InputSchedule> InputSchedule::FromJson(std::string_view json, std::string* error,
                                                     std::string_view otherKey, const OtherEntryReader& readOther) {
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    Fail(error, "not valid JSON");
    return std::nullopt;
  }
  // The assignment takes its right side by value, so the array is copied out before the object
  // that holds it is replaced.
  if (doc.is_object() && doc.contains("inputs")) doc = doc["inputs"];
  if (!doc.is_array()) {
    Fail(error, "an input schedule is a JSON array");
    return std::nullopt;
  }
  InputSchedule schedule;
  schedule.entries_.reserve(doc.size());
  for (size_t i = 0; i < doc.size(); ++i) {
    // The two-argument form passes an empty reader, which switches this branch off. Both kinds
    // share the index i, so an error names the position in the whole array.
    if (readOther && doc[i].is_object() && doc[i].contains(otherKey)) {
      if (!readOther(doc[i], i, error)) return std::nullopt;
      continue;
    }
    ScheduledInput entry;
    if (!ReadEntry(doc[i], i, entry, error)) return std::nullopt;
    schedule.entries_.push_back(std::move(entry));
  }
  // Sorted once (entries of one frame keep their order), not inserted one by one.
  std::stable_sort(schedule.entries_.begin(), schedule.entries_.end(),
                   [](const ScheduledInput& a, const ScheduledInput& b) { return a.frame < b.frame; });
  return schedule;
}

std::optional<InputSchedule> InputSchedule::FromFile(const std::string& path, std::string* error) {
  std::string reason;
  const std::optional<std::string> text = ReadRegularFile(path, kMaxScheduleFileBytes, reason);
  if (!text) {
    Fail(error, "cannot read " + path + ": " + reason);
    return std::nullopt;
  }
  auto schedule = FromJson(*text, &reason);
  if (!schedule) Fail(error, path + ": " + reason);
  return schedule;
}

// Surface entries and key: names pass only if the caller lists them in known; pad: names are
// accepted by parsing them.
bool InputSchedule::CheckButtons(const std::vector<std::string>& known, std::string* error) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::string& name = entries_[i].button;
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    if (const std::optional<PhysicalInput> pad = ParsePhysicalInput(name); pad && pad->kind == PhysicalInput::Kind::Pad)
      continue;
    std::string list;
    for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
    return Fail(error, "unknown button \"" + name + "\" at frame " + std::to_string(entries_[i].frame) +
                           " (names are case-sensitive: " + list + "; controller buttons: pad:" + PadButtonNames() + ")");
  }
  return true;
}

std::string InputSchedule::ToJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const ScheduledInput& e : entries_) {
    nlohmann::json j;
    j["frame"] = e.frame;
    j[e.press ? "press" : "release"] = e.button;
    // Written as a pair or not at all, as ReadEntry demands.
    if (e.pointer) {
      j["x"] = e.pointer->x;
      j["y"] = e.pointer->y;
    }
    out.push_back(std::move(j));
  }
  return out.dump();
}

}  // namespace gyre
