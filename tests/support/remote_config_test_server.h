#pragma once
// A real HTTP server on a loopback port, run by a test, that serves the remote configuration
// document, or fails the ways a server can: too slowly, with garbage, with an error status.
// Answers come from the server's own threads; tests poll with bounded loops, never fixed sleeps.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace gyre::testing {

class RemoteConfigTestServer {
 public:
  enum class Mode {
    Good,     ///< 200 with `document`
    Garbage,  ///< 200 with a body that is not JSON
    NotAnObject,  ///< 200 with a JSON array
    Error,    ///< 503 with `document` as the body
    Slow,     ///< 200 with `document` after `slowSeconds` (or when the server stops)
  };

  static constexpr const char* kPath = "/v1/settings";

  RemoteConfigTestServer() {
    server_.Get(kPath, [this](const httplib::Request&, httplib::Response& res) { Answer(res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  }
  ~RemoteConfigTestServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    server_.stop();
    thread_.join();
  }
  RemoteConfigTestServer(const RemoteConfigTestServer&) = delete;
  RemoteConfigTestServer& operator=(const RemoteConfigTestServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + kPath; }

  void Set(Mode mode, std::string document = R"({"heart": true})", double slowSeconds = 0) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    document_ = std::move(document);
    slowSeconds_ = slowSeconds;
  }
  int Requests() const { return requests_.load(); }

 private:
  void Answer(httplib::Response& res) {
    ++requests_;
    std::unique_lock lock(mutex_);
    switch (mode_) {
      case Mode::Good: return res.set_content(document_, "application/json");
      case Mode::Garbage: return res.set_content("<html>not json", "application/json");
      case Mode::NotAnObject: return res.set_content("[true]", "application/json");
      case Mode::Error:
        res.status = 503;
        return res.set_content(document_, "application/json");
      case Mode::Slow:
        changed_.wait_for(lock, std::chrono::duration<double>(slowSeconds_), [this] { return stopping_; });
        return res.set_content(document_, "application/json");
    }
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  std::mutex mutex_;
  std::condition_variable changed_;
  Mode mode_ = Mode::Good;
  std::string document_ = R"({"heart": true})";
  double slowSeconds_ = 0;
  bool stopping_ = false;
  std::atomic<int> requests_{0};
};

}  // namespace gyre::testing
