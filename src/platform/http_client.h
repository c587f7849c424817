#pragma once
// The HTTP client: POST and GET requests that run while the game goes on. Transfers are driven by the
// engine's main thread (phase 1 of every frame polls them without blocking), and completions run
// there too, so a slow or dead server never holds up a frame.
//
// Only https addresses are accepted, or plain http to a loopback host (localhost, 127.0.0.0/8,
// [::1]) so that a local collector can be used. TLS peers and host names are verified; redirects
// are not followed; only http and https are spoken. Answers longer than `maxAnswerBytes` fail.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine_system.h"

namespace gyre {

class Engine;

/// What came back from one request.
struct HttpResponse {
  /// Empty when an answer with a success status (below 400) came; otherwise why the request
  /// failed: "Cannot connect to destination host", "Cannot resolve destination host",
  /// "Request timeout", "HTTP/1.1 <status>" for an error status, or the transport's own text.
  std::string error;
  /// The answer's HTTP status, 0 when no answer came.
  long status = 0;
  /// The answer's body (possibly empty, also with an error status).
  std::string body;
};

class HttpClient final : public EngineSystem {
 public:
  struct Options {
    /// Seconds to establish the connection (TLS included).
    double connectTimeout = 10;
    /// Seconds for the whole request, from start to the last byte of the answer.
    double totalTimeout = 30;
    std::size_t maxAnswerBytes = 64 * 1024;
  };
  using RequestId = std::uint64_t;
  using Completion = std::function<void(const HttpResponse&)>;

  explicit HttpClient(Options options);
  HttpClient() : HttpClient(Options{}) {}
  /// Abandons the requests in flight: their completions never run.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// The engine's client, or nullptr when none was installed.
  static HttpClient* Of(const Engine& engine);
  /// True for an https address, or an http one whose host is loopback; anything unusual (spaces,
  /// control characters, backslashes, user names, a port that is not a number) is refused.
  static bool IsAllowedAddress(std::string_view url);

  /// Starts a POST of `body` with `headers` ("Name: value"). `done` runs once, from a later Poll
  /// or WaitAll on this thread (never from inside Post), also when the address is refused.
  RequestId Post(std::string_view url, std::string body, std::vector<std::string> headers, Completion done);
  /// Starts a GET, completed as a POST is. `totalTimeout` (seconds), when above 0, shortens the
  /// client's own limit for this request.
  RequestId Get(std::string_view url, std::vector<std::string> headers, Completion done, double totalTimeout = 0);
  /// Moves transfers on without blocking and runs the completions of the finished ones.
  void Poll();
  /// Polls, waiting on the network for at most `seconds` of real time, until nothing is in flight.
  /// True when everything finished.
  bool WaitAll(double seconds);
  /// Requests started whose completion has not run yet.
  std::size_t InFlight() const;

  void BeginFrame(Engine&) override { Poll(); }

 private:
  RequestId Start(std::string_view url, const std::string* postBody, std::vector<std::string> headers, Completion done,
                  double totalTimeout);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gyre
