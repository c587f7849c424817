// The remote configuration client against a real loopback server: a good document is remote; a
// server that is down, too slow, answers garbage or an error status gives a non-remote answer, so
// the caller keeps its cached value. Also the browser opener's address rule.
#include "platform/remote_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/browser_opener.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/http_client.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "support/remote_config_test_server.h"

namespace gyre {
namespace {

using testing::RemoteConfigTestServer;
using Mode = RemoteConfigTestServer::Mode;

// Members are destroyed in reverse order, so the engine goes before the clock, store and settings
// it was given pointers to. Keep it declared after them. The engine owns the HTTP client; http
// only borrows it and is valid while the engine lives.
struct RemoteConfigTest : ::testing::Test {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings;
  std::unique_ptr<Engine> engine;
  HttpClient* http = nullptr;

  // Has to run before Fetch, which uses both the engine and the client. The engine gets the
  // address of settings, so a test can change the URL later without calling this again.
  void Start(const std::string& url) {
    settings.remoteConfigUrl = url;
    engine = std::make_unique<Engine>(EngineOptions{.realClock = &clock, .store = &store, .settings = &settings});
    auto client = std::make_unique<HttpClient>(HttpClient::Options{.connectTimeout = 2, .totalTimeout = 5});
    // The raw pointer is taken before the move below, which leaves client empty.
    http = client.get();
    engine->AddSystem(std::move(client));
  }
  /// Fetches and drives frames (the transfer moves only when polled) until the answer comes, for
  /// at most 5 s of real time.
  std::optional<RemoteSettings> Fetch(double timeout = RemoteConfig::kTimeoutSeconds) {
    std::optional<RemoteSettings> got;
    // A true result only means that the fetch has started; the answer itself arrives through the
    // callback.
    EXPECT_TRUE(RemoteConfig::Fetch(*engine, [&](const RemoteSettings& r) { got = r; }, timeout));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The limit runs on the steady clock rather than on the engine's manual one, so a fetch that
    // never answers ends after 5 real seconds. The result is then empty, which is why callers
    // assert it before reading it.
    while (!got && std::chrono::steady_clock::now() < end) {
      http->WaitAll(0.01);
      engine->StepHeadless(clock);
    }
    return got;
  }
};

TEST(RemoteSettingsTest, OnlyAJsonObjectIsARemoteAnswer) {
  struct Case {
    const char* body;
    bool remote;
    bool heart;
  };
  // Being remote depends on the body parsing to an object, not on its content. The string "true"
  // and the number 1 are not converted to a bool: GetBool falls back to the given default, false,
  // while the answer stays remote.
  const Case cases[] = {
      {R"({"heart": true})", true, true},
      {R"({"heart": false, "other": 3})", true, false},
      {R"({"other": "x"})", true, false},
      {R"({"heart": "true"})", true, false},
      {R"({"heart": 1})", true, false},
      {"[true]", false, false},
      {"<html>not json", false, false},
      {"", false, false},
      {R"({"heart": tru)", false, false},
  };
  for (const Case& c : cases) {
    const RemoteSettings r = RemoteConfig::FromBody(c.body);
    EXPECT_EQ(r.fromRemote, c.remote) << c.body;
    EXPECT_EQ(r.GetBool("heart", false), c.heart) << c.body;
    // The reason is empty exactly when the answer is remote, so the same expected flag serves both
    // checks.
    EXPECT_EQ(r.why.empty(), c.remote) << c.body;
  }
}

TEST_F(RemoteConfigTest, AGoodAnswerIsRemoteAndEveryFailureIsNot) {
  RemoteConfigTestServer server;
  Start(server.url());
  struct Case {
    Mode mode;
    const char* document;
    bool remote;
    bool heart;
  };
  // The second row follows a true value with false, so an answer kept from the previous fetch
  // would show. The error row carries a perfectly good document: the status alone must make it
  // non-remote.
  const Case cases[] = {
      {Mode::Good, R"({"heart": true})", true, true},
      {Mode::Good, R"({"heart": false})", true, false},
      {Mode::Garbage, "", false, false},
      {Mode::NotAnObject, "", false, false},
      {Mode::Error, R"({"heart": true})", false, false},
  };
  for (const Case& c : cases) {
    server.Set(c.mode, c.document);
    const auto got = Fetch();
    ASSERT_TRUE(got) << static_cast<int>(c.mode);
    EXPECT_EQ(got->fromRemote, c.remote) << static_cast<int>(c.mode);
    EXPECT_EQ(got->GetBool("heart", false), c.heart) << static_cast<int>(c.mode);
  }
}

TEST_F(RemoteConfigTest, ASlowServerTimesOutAndADeadOneRefuses) {
  RemoteConfigTestServer server;
  server.Set(Mode::Slow, R"({"heart": true})", 3);
  Start(server.url());
  // The 0.3 s limit is well below both the client's total of 5 s and the 5 s that the helper keeps
  // polling, so the timeout answer can arrive before the helper gives up.
  const auto slow = Fetch(0.3);
  ASSERT_TRUE(slow);
  EXPECT_FALSE(slow->fromRemote);
  EXPECT_EQ(slow->why, "Request timeout");

  std::string deadUrl;
  {
    // Lives just long enough to hand out its address. Once the block ends nothing listens there,
    // so a connection is refused.
    RemoteConfigTestServer gone;
    deadUrl = gone.url();
  }
  settings.remoteConfigUrl = deadUrl;
  const auto down = Fetch();
  ASSERT_TRUE(down);
  EXPECT_FALSE(down->fromRemote);
  EXPECT_EQ(down->why, "Cannot connect to destination host");
}

TEST_F(RemoteConfigTest, NoAddressOrNoClientStartsNoFetch) {
  Start("");
  // The callback fails the test if it runs: when Fetch returns false, no answer may follow.
  EXPECT_FALSE(RemoteConfig::Fetch(*engine, [](const RemoteSettings&) { FAIL(); }));
  // This engine shares the settings but gets no HttpClient. With a usable address set next, the
  // false result can only come from the missing client.
  Engine bare{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};
  settings.remoteConfigUrl = "https://config.example/v1";
  EXPECT_FALSE(RemoteConfig::Fetch(bare, [](const RemoteSettings&) { FAIL(); }));
  // A refused address is a started fetch whose answer is not remote.
  settings.remoteConfigUrl = "http://config.example/v1";
  // The helper itself expects Fetch to return true, so this call also checks that the fetch counts
  // as started.
  const auto refused = Fetch();
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->fromRemote);
}

TEST(BrowserOpenerTest, OnlyWholeHttpAddressesAreOpened) {
  // The scheme matches in either letter case and needs something after it, and a space or line
  // break in the path refuses the whole text. An address beginning with a dash could be read by
  // the opener as an option.
  const std::pair<const char*, bool> cases[] = {
      {"https://gyre-game.example", true},
      {"http://gyre-game.example/page?x=1#top", true},
      {"HTTPS://gyre-game.example", true},
      {"gyre-game.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://gyre-game.example", false},
      {"https://gyre-game.example/a b", false},
      {"https://gyre-game.example/\n--new-window", false},
      {"-https://gyre-game.example", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(BrowserOpener::IsOpenableAddress(url), ok) << url;
}

TEST(BrowserOpenerTest, TheOpenerIsStartedWithoutAShellAndReaped) {
  // "true" stands for the desktop's opener: it takes the address as its only argument and exits.
  BrowserOpener opener("true");
  std::string why;
  // A shell would take the & in this address as the end of a command.
  ASSERT_TRUE(opener.Open("https://gyre-game.example/page?q=1&r=2", why)) << why;
  // The program may already have exited by now, so this relies on the count falling in Reap and
  // not at the moment the process ends.
  EXPECT_EQ(opener.Running(), 1u);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (opener.Running() > 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::yield();
    opener.Reap();
  }
  EXPECT_EQ(opener.Running(), 0u);

  EXPECT_FALSE(opener.Open("file:///etc/passwd", why));
  EXPECT_EQ(why, "only http and https addresses are opened");
  // A program that does not exist must be reported by Open itself, not discovered later when
  // reaping.
  BrowserOpener missing("gyre-no-such-opener");
  EXPECT_FALSE(missing.Open("https://gyre-game.example", why));
  EXPECT_NE(why.find("cannot start gyre-no-such-opener"), std::string::npos) << why;
}

}  // namespace
}  // namespace gyre
