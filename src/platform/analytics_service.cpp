/*
 * Writes custom analytics events to a size-limited log, one JSON line each, and passes them on to
 * listeners. CustomEvent hands the event to the engine's service, if any, before raising it;
 * Record builds the line and WriteLine handles the folder, the rollover and the append.
 */
#include "platform/analytics_service.h"

#include <fstream>
#include <system_error>

#include "platform/data_paths.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gyre {

AnalyticsService* AnalyticsService::Of(const Engine& engine) { return engine.GetSystem<AnalyticsService>(); }

JsonValue AnalyticsService::ToJson(const AnalyticsData& data) {
  JsonValue out = JsonValue::Object();
  for (const auto& [name, value] : data)
    std::visit([&out, &n = name](const auto& v) { out.Add(n, JsonValue(v)); }, value);
  return out;
}

void AnalyticsService::CustomEvent(Engine& engine, std::string_view eventName, const AnalyticsData& data) {
  if (AnalyticsService* service = Of(engine)) service->Record(engine.utcClock().NowUnixMillis(), eventName, data);
  OnCustomEvent.Invoke(std::string(eventName), data);
}

void AnalyticsService::Record(std::int64_t unixMillis, std::string_view eventName, const AnalyticsData& data) {
  if (!options_.enabled || options_.file.empty()) return;
  JsonValue line = JsonValue::Object();
  line.Add("event", std::string(eventName));
  line.Add("time", unixMillis);
  line.Add("data", ToJson(data));
  const bool ok = WriteLine(line.Dump() + "\n");
  if (!ok && !failing_) Log::Error("analytics: cannot write " + options_.file.string());
  // Remembering the outcome keeps a run of failures to one error line; the next success arms the
  // message again.
  failing_ = !ok;
}

bool AnalyticsService::WriteLine(const std::string& line) {
  namespace fs = std::filesystem;
  const fs::path& file = options_.file;
  std::error_code ec;
  // The folder is made (and a failure to make it logged) only while writes succeed.
  if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec) &&
      (failing_ || !EnsureDirectory(file.parent_path())))
    return false;
  const std::uintmax_t size = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0;
  // An empty file is never rolled over, so a single line longer than the limit is still written.
  // With a limit of 1000, a 950-byte file and a 60-byte line roll over.
  if (!ec && size > 0 && size + line.size() > options_.maxBytes) {
    fs::path previous = file;
    previous += ".1";
    // The rename replaces an existing previous log, so at most one is kept.
    fs::rename(file, previous, ec);
    if (ec) return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << line;
  // Flushed before the check so that an error in writing buffered data shows in the stream's
  // state.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace gyre
