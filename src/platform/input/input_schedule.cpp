#include "platform/input/input_schedule.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gyre {

void InputSchedule::Add(ScheduledInput entry) {
  // Insert after every entry of the same or an earlier frame: stable by frame.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.frame,
                             [](long long f, const ScheduledInput& e) { return f < e.frame; });
  entries_.insert(at, std::move(entry));
}

namespace {
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

bool ReadEntry(const nlohmann::json& j, size_t index, ScheduledInput& out, std::string* error) {
  const std::string where = "entry " + std::to_string(index) + ": ";
  if (!j.is_object()) return Fail(error, where + "not an object");
  auto frame = j.find("frame");
  if (frame == j.end() || !frame->is_number_integer() || frame->get<long long>() < 0)
    return Fail(error, where + "\"frame\" must be a non-negative integer");
  out.frame = frame->get<long long>();
  auto press = j.find("press"), release = j.find("release");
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
    out.pointer = Vec2{x->get<float>(), y->get<float>()};
  }
  return true;
}
}  // namespace

std::optional<InputSchedule> InputSchedule::FromJson(std::string_view json, std::string* error) {
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    Fail(error, "not valid JSON");
    return std::nullopt;
  }
  if (doc.is_object() && doc.contains("inputs")) doc = doc["inputs"];
  if (!doc.is_array()) {
    Fail(error, "an input schedule is a JSON array");
    return std::nullopt;
  }
  InputSchedule schedule;
  for (size_t i = 0; i < doc.size(); ++i) {
    ScheduledInput entry;
    if (!ReadEntry(doc[i], i, entry, error)) return std::nullopt;
    schedule.Add(std::move(entry));
  }
  return schedule;
}

std::optional<InputSchedule> InputSchedule::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot read " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string reason;
  auto schedule = FromJson(text.str(), &reason);
  if (!schedule) Fail(error, path + ": " + reason);
  return schedule;
}

std::string InputSchedule::ToJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const ScheduledInput& e : entries_) {
    nlohmann::json j;
    j["frame"] = e.frame;
    j[e.press ? "press" : "release"] = e.button;
    if (e.pointer) {
      j["x"] = e.pointer->x;
      j["y"] = e.pointer->y;
    }
    out.push_back(std::move(j));
  }
  return out.dump();
}

}  // namespace gyre
