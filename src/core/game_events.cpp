/*
 * Reports one gameplay event twice, to the analytics service and then to in-game listeners.
 */
#include "core/game_events.h"

namespace gyre {

void SendGameplayEvent(Engine& engine, std::string_view name, const AnalyticsData& data) {
  AnalyticsService::CustomEvent(engine, name, data);
  GameEvents::Of(engine).Analytics.Invoke(std::string(name), data);
}

}  // namespace gyre
