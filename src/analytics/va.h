#pragma once
// VA: the game's analytics front. For now each event is logged at info and raised on OnAdd; the
// device queue and its uploader come later.
#include <string>
#include <string_view>

#include "platform/analytics_service.h"
#include "platform/event.h"

namespace gyre {

class Engine;

class VA {
 public:
  VA() = delete;

  /// Logs "VA " + eventName + " " + the values as JSON, then raises OnAdd.
  static void Add(std::string_view eventName, const AnalyticsData& data);
  /// Raised with every added event.
  static inline Event<const std::string&, const AnalyticsData&> OnAdd;
  /// Adds every gameplay event of `engine` (GameEvents::Analytics) for as long as the engine
  /// lives; a second call changes nothing.
  static void Connect(Engine& engine);
};

}  // namespace gyre
