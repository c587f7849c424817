#include "platform/analytics_service.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace gyre {

std::string AnalyticsService::ToJson(const AnalyticsData& data) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, value] : data)
    std::visit([&out, &n = name](const auto& v) { out[n] = v; }, value);
  return out.dump();
}

void AnalyticsService::CustomEvent(std::string_view eventName, const AnalyticsData& data) {
  const std::string name(eventName);
  Log::Info("CustomEvent " + name + " " + ToJson(data));
  OnCustomEvent.Invoke(name, data);
}

}  // namespace gyre
