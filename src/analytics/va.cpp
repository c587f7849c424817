#include "analytics/va.h"

#include "core/game_events.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gyre {

void VA::Add(std::string_view eventName, const AnalyticsData& data) {
  const std::string name(eventName);
  Log::Info("VA " + name + " " + AnalyticsService::ToJson(data));
  OnAdd.Invoke(name, data);
}

namespace {
// The engine's gameplay events reaching VA.
struct VAFeed {
  Connection connection;
};
}  // namespace

void VA::Connect(Engine& engine) {
  VAFeed& feed = engine.State<VAFeed>();
  if (feed.connection.Connected()) return;
  feed.connection = Connection(GameEvents::Of(engine).Analytics,
                               [](const std::string& name, const AnalyticsData& data) { Add(name, data); });
}

}  // namespace gyre
