#pragma once
// The remote configuration service: a JSON object of named settings read with one GET from the
// settings' `remoteConfigUrl`, through the engine's HTTP client (so the transfer is polled on the
// main thread and the completion runs there). Every answer says whether it came from the remote
// side: when the address is missing or refused, the server is down or too slow, the status is
// an error, or the body is not a JSON object, the answer holds no settings and `fromRemote` is
// false, and the caller keeps its cached or default value.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace gyre {

class Engine;

/// One answer of the service.
struct RemoteSettings {
  /// True only for a JSON object that came from the server with a success status.
  bool fromRemote = false;
  /// The document's top-level members of plain kinds (other kinds are left out).
  std::map<std::string, std::variant<bool, double, std::string>, std::less<>> values;
  /// Why the answer is not remote ("" when it is), for the log.
  std::string why;

  /// The boolean member `name`, or `def` when absent or of another kind.
  bool GetBool(std::string_view name, bool def) const;
};

class RemoteConfig {
 public:
  RemoteConfig() = delete;
  /// Seconds a fetch may take from start to the last byte.
  static constexpr double kTimeoutSeconds = 5;

  /// Parses one answer body (status already known to be a success).
  static RemoteSettings FromBody(std::string_view body);

  /// Starts a fetch; `done` runs once, from a later frame of `engine`, with the answer. False
  /// (and `done` never runs) when the engine has no HTTP client or no address is configured, so
  /// no fetch was started.
  template <typename Done>
  static bool Fetch(Engine& engine, Done&& done, double timeoutSeconds = kTimeoutSeconds) {
    return Start(engine, std::function<void(const RemoteSettings&)>(std::forward<Done>(done)), timeoutSeconds);
  }

 private:
  static bool Start(Engine& engine, std::function<void(const RemoteSettings&)> done, double timeoutSeconds);
};

}  // namespace gyre
