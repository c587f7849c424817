/*
 * Turns one HTTP answer into typed settings and hands it to the caller's callback. Start checks
 * for a client and an address, then issues the GET; the completion fills the answer through
 * FromBody, or puts the transport error in `why`, and calls `done` in both cases. A failed answer
 * has `fromRemote` false and an empty map.
 */
#include "platform/remote_config.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/engine.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace gyre {

bool RemoteSettings::GetBool(std::string_view name, bool def) const {
  auto it = values.find(name);
  if (it == values.end()) return def;
  // get_if gives null for another kind, so a member holding 1 or "true" yields `def` instead of
  // being converted.
  const bool* b = std::get_if<bool>(&it->second);
  return b ? *b : def;
}

RemoteSettings RemoteConfig::FromBody(std::string_view body) {
  RemoteSettings out;
  // With exceptions off, malformed text comes back as a discarded value, which has to be tested
  // before use.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    out.why = "the answer is not JSON";
    return out;
  }
  if (!doc.is_object()) {
    out.why = "the answer is not a JSON object";
    return out;
  }
  for (const auto& [name, v] : doc.items()) {
    if (v.is_boolean()) out.values.emplace(name, v.get<bool>());
    else if (v.is_number()) out.values.emplace(name, v.get<double>());
    else if (v.is_string()) out.values.emplace(name, v.get<std::string>());
  }
  out.fromRemote = true;
  return out;
}

bool RemoteConfig::Start(Engine& engine, std::function<void(const RemoteSettings&)> done, double timeoutSeconds) {
  HttpClient* http = HttpClient::Of(engine);
  const std::string& url = engine.settings().remoteConfigUrl;
  if (!http || url.empty()) return false;
  http->Get(
      url, {"Accept: application/json"},
      [done = std::move(done)](const HttpResponse& response) {
        RemoteSettings answer;
        if (!response.error.empty()) answer.why = response.error;
        else answer = FromBody(response.body);
        // The address and the body are never logged: only why the cached value stays.
        if (!answer.fromRemote) Log::Warning("remote configuration unavailable (" + answer.why + "); cached values kept");
        done(answer);
      },
      timeoutSeconds);
  return true;
}

}  // namespace gyre
