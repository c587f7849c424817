#pragma once
// A real HTTP server on a loopback port, run by a test: it records every post and answers the way
// an analytics collector would, or the ways one fails. Answers come from the server's own threads;
// tests wait for posts with bounded waits (WaitForPosts), never fixed sleeps.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gyre::testing {

class AnalyticsTestServer {
 public:
  enum class Mode {
    Success,      ///< 200 {"ok": true}
    NotOk,        ///< 200 {"ok": false, "error": "quota exceeded"}
    Rejects,      ///< 400 {"ok": false, "error": "bad key"}
    ErrorNoBody,  ///< 503 with an empty body
    Garbage,      ///< 200 with a body that is not JSON
    ErrorGarbage, ///< 502 with a body that is not JSON
    Slow,         ///< 200 {"ok": true} after `slowSeconds`
    NoAnswer,     ///< never answers (until the server stops)
  };

  struct Post {
    std::string path;
    std::string contentType;
    std::string body;
  };

  static constexpr const char* kPath = "/api/v1/events";

  AnalyticsTestServer() {
    server_.Post(kPath, [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
    // The socket listens once bound: connections wait in its backlog until the thread accepts.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping works only once the accept loop runs, so construction waits for it (briefly).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  }
  ~AnalyticsTestServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    server_.stop();
    thread_.join();
  }
  AnalyticsTestServer(const AnalyticsTestServer&) = delete;
  AnalyticsTestServer& operator=(const AnalyticsTestServer&) = delete;

  /// The whole address to post to.
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + kPath; }
  int port() const { return port_; }

  void SetMode(Mode mode, double slowSeconds = 0) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    slowSeconds_ = slowSeconds;
  }
  std::vector<Post> Posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  size_t PostCount() const {
    std::lock_guard lock(mutex_);
    return posts_.size();
  }
  /// Waits (at most `seconds`) until `count` posts have arrived; true when they have.
  bool WaitForPosts(size_t count, double seconds = 5) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return posts_.size() >= count; });
  }

 private:
  void Answer(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    posts_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
    const Mode mode = mode_;
    changed_.notify_all();
    switch (mode) {
      case Mode::Success: return Json(res, 200, R"({"ok": true})");
      case Mode::NotOk: return Json(res, 200, R"({"ok": false, "error": "quota exceeded"})");
      case Mode::Rejects: return Json(res, 400, R"({"ok": false, "error": "bad key"})");
      case Mode::ErrorNoBody: res.status = 503; return;
      case Mode::Garbage: return Json(res, 200, "<html>not json");
      case Mode::ErrorGarbage: return Json(res, 502, "<html>bad gateway");
      case Mode::Slow:
        changed_.wait_for(lock, std::chrono::duration<double>(slowSeconds_), [this] { return stopping_; });
        return Json(res, 200, R"({"ok": true})");
      case Mode::NoAnswer:
        changed_.wait(lock, [this] { return stopping_; });
        res.status = 500;
        return;
    }
  }
  static void Json(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "application/json");
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Mode mode_ = Mode::Success;
  double slowSeconds_ = 0;
  bool stopping_ = false;
  std::vector<Post> posts_;
};

}  // namespace gyre::testing
