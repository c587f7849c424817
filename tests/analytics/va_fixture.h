#pragma once
// A headless engine for the analytics queue and its uploader: one empty scene ("level0"), the
// template "Prefabs/VAMan", injected clocks and store, and — for the network tests — the HTTP
// client pointed at a loopback test server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "analytics/va.h"
#include "analytics/va_man.h"
#include "core/level_catalogue.h"
#include "core/store_keys.h"
#include "core/string_encryption.h"
#include "platform/clock.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/http_client.h"
#include "platform/input/input_system.h"
#include "platform/json_value.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "support/analytics_test_server.h"
#include "support/test_key.h"

namespace gyre::testing {

class VaContent : public ContentLibrary {
 public:
  int templateInterval = VAMan::PROCESS_QUEUE_NORMAL_INTERVAL;
  bool testKey = false;

  std::vector<std::string> SceneNames() const override { return {"level0"}; }
  bool HasScene(std::string_view name) const override { return name == "level0"; }
  bool BuildScene(Engine&, std::string_view) override { return true; }
  GameObject* InstantiateTemplate(Engine& engine, std::string_view, Vec2, float, Transform*) override {
    GameObject* copy = engine.CreateUnbuilt("VAMan(Clone)");
    auto* man = copy->AddComponent<VAMan>();
    man->processQueueInterval = templateInterval;
    man->testKeyEnabled = testKey;
    engine.Build(copy);
    return copy;
  }
  bool HasTemplate(std::string_view path) const override { return path == "Prefabs/VAMan"; }
};

class VaTest : public ::testing::Test {
 protected:
  /// Builds the engine; `http` adds a client with these options.
  void Start(bool http = false, HttpClient::Options options = {.connectTimeout = 2, .totalTimeout = 5}) {
    settings.analyticsEndpoint = server ? server->url() : settings.analyticsEndpoint;
    engine = std::make_unique<Engine>(
        EngineOptions{.realClock = &clock, .utcClock = &utc, .store = &store, .settings = &settings, .content = &content});
    if (withInput) {
      auto keys = std::make_unique<InputSystem>();
      input = keys.get();
      engine->AddSystem(std::move(keys));
    }
    if (http) {
      auto client = std::make_unique<HttpClient>(options);
      this->http = client.get();
      engine->AddSystem(std::move(client));
    }
    ASSERT_TRUE(engine->LoadSceneNow("level0"));
  }
  void WithServer() { server = std::make_unique<AnalyticsTestServer>(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->StepHeadless(clock);
  }
  /// Runs frames until `seconds` of game time have passed since the engine started.
  void RunUntil(double seconds) {
    while (engine->time().time + 1e-9 < seconds) engine->StepHeadless(clock);
  }
  /// Drives the client (the transfers move only when polled) until the server has seen `count`
  /// posts, for at most `seconds` of real time; true when it has.
  bool PumpUntilPosts(size_t count, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!server->WaitForPosts(count, 0)) {
      if (std::chrono::steady_clock::now() > end) return false;
      http->WaitAll(0.01);
    }
    return true;
  }
  /// Waits (bounded) for the server to see `count` posts and for the client to handle every answer.
  void Settle(size_t count) {
    ASSERT_TRUE(PumpUntilPosts(count)) << "posts seen: " << server->PostCount();
    ASSERT_TRUE(http->WaitAll(5));
  }
  /// Runs frames until a post is in flight (at most `maxSeconds` of game time); the game time then.
  double RunUntilPost(double maxSeconds = 120) {
    const double end = engine->time().time + maxSeconds;
    while (http->InFlight() == 0 && engine->time().time < end) engine->StepHeadless(clock);
    return engine->time().time;
  }
  /// Adds `n` events named "e0", "e1", …
  void Queue(int n, int from = 0) {
    for (int i = from; i < from + n; ++i) VA::Add(*engine, "e" + std::to_string(i), {{"i", i}});
  }
  /// The saved state, decrypted and parsed.
  JsonValue Saved() const {
    return JsonValue::Parse(StringEncryption(settings.encryptionKey).Decrypt(store.GetString(StoreKeys::kVa, "")));
  }
  std::vector<std::string> SavedNames() const {
    std::vector<std::string> out;
    const JsonValue state = Saved();
    for (const JsonValue& e : state.Member("eventQueueList")->Items()) out.push_back(e.Member("e")->AsString());
    return out;
  }
  std::vector<std::string> QueuedNames() const {
    std::vector<std::string> out;
    for (const VA::Event& e : VA::eventQueue(*engine)) out.push_back(e.e);
    return out;
  }
  static std::vector<std::string> PostedNames(const AnalyticsTestServer::Post& post) {
    std::vector<std::string> out;
    const JsonValue body = JsonValue::Parse(post.body);
    for (const JsonValue& e : body.Member("events")->Items()) out.push_back(e.Member("e")->AsString());
    return out;
  }
  VAMan* man() const { return VAMan::InstanceOrNull(); }

  ManualRealClock clock;
  ManualUtcClock utc{1767225600123};  // 2026-01-01T00:00:00.123Z
  MemoryStore store;
  Settings settings{.encryptionKey = kTestKey, .analyticsKey = "K3yK3yK3yK3yK3y1"};
  VaContent content;
  std::unique_ptr<AnalyticsTestServer> server;
  std::unique_ptr<Engine> engine;
  HttpClient* http = nullptr;
  bool withInput = false;
  InputSystem* input = nullptr;
  LogCapture log;
};

}  // namespace gyre::testing
