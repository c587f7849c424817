#pragma once
// The engine's analytics service: custom events with a name and named values. Events are logged
// at info and raised on OnCustomEvent (for an uploader or tests); nothing leaves the device here.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/event.h"

namespace gyre {

/// One named value of an event.
using AnalyticsValue = std::variant<int, float, std::string>;
/// The named values of an event, in name order.
using AnalyticsData = std::map<std::string, AnalyticsValue, std::less<>>;

class AnalyticsService {
 public:
  AnalyticsService() = delete;

  /// Logs "CustomEvent " + name + " " + the values as JSON, then raises OnCustomEvent.
  static void CustomEvent(std::string_view eventName, const AnalyticsData& data);
  /// The values as a one-line JSON object (names in order).
  static std::string ToJson(const AnalyticsData& data);
  /// Process-wide sink: raised with every custom event.
  static inline Event<const std::string&, const AnalyticsData&> OnCustomEvent;
};

}  // namespace gyre
