#pragma once
// The engine's analytics service: custom events with a name and named values. An engine that has
// the service installed appends each event as one JSON line to its log file,
//   {"event": name, "time": Unix milliseconds (the engine's UTC clock), "data": {values in order}}
// and starts a new file once the next line would take it past `maxBytes`, keeping the previous one
// as FILE.1. A run without the service (tests, tools) writes nothing. Every event is also raised on
// OnCustomEvent, with or without the service.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/analytics_data.h"
#include "platform/engine_system.h"
#include "platform/event.h"
#include "platform/json_value.h"

namespace gyre {

class Engine;

class AnalyticsService final : public EngineSystem {
 public:
  struct Options {
    /// The log file; its folder is created on the first write.
    std::filesystem::path file;
    /// Size past which the log starts afresh (FILE.1 keeps the previous one).
    std::uintmax_t maxBytes = 1024 * 1024;
    /// False: events are only raised on OnCustomEvent (the analyticsEnabled setting).
    bool enabled = true;
  };

  explicit AnalyticsService(Options options) : options_(std::move(options)) {}

  /// The name of the game's analytics log inside the state folder.
  static constexpr const char* kFileName = "analytics.jsonl";

  /// The engine's service, or nullptr when none was installed.
  static AnalyticsService* Of(const Engine& engine);

  /// Sends a custom event to `engine`'s service (when it has one) and raises OnCustomEvent.
  static void CustomEvent(Engine& engine, std::string_view eventName, const AnalyticsData& data);
  /// Process-wide listeners of every custom event (tests, tools).
  static inline Event<const std::string&, const AnalyticsData&> OnCustomEvent;

  /// The values as a JSON object, in their order.
  static JsonValue ToJson(const AnalyticsData& data);

  /// Appends one line to the log; a failure is logged once until a write succeeds again.
  void Record(std::int64_t unixMillis, std::string_view eventName, const AnalyticsData& data);
  const Options& options() const { return options_; }

 private:
  bool WriteLine(const std::string& line);

  Options options_;
  bool failing_ = false;
};

}  // namespace gyre
