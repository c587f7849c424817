#include "analytics/va.h"

#include "platform/log.h"

namespace gyre {

void VA::Add(std::string_view eventName, const AnalyticsData& data) {
  const std::string name(eventName);
  Log::Info("VA " + name + " " + AnalyticsService::ToJson(data));
  OnAdd.Invoke(name, data);
}

}  // namespace gyre
