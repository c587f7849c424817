// The credits button and its remote switch "heart", against a real configuration server on
// loopback: down, too slow, garbage and good answers; the saved value and the fetch interval.
#include "ui/menu/credit_screen_btn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/infinity_manager.h"
#include "core/level_catalogue.h"
#include "core/store_keys.h"
#include "menu_scene.h"
#include "platform/game_object.h"
#include "platform/http_client.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/remote_config_test_server.h"
#include "ui/menu/credit_screen.h"

namespace gyre {
namespace {

using testing::RemoteConfigTestServer;
using Mode = RemoteConfigTestServer::Mode;

struct Credits {
  // Declared before the menu so that it is destroyed after it; the menu's engine works on this
  // store.
  MemoryStore store;
  std::unique_ptr<MenuScene> menu;
  // Not owned: the engine takes the client in Open, so this pointer is good only while that menu
  // lives.
  HttpClient* http = nullptr;

  /// Opens the main menu with level 5 unlocked (unless `locked`), the saved heart and fetch time
  /// (seconds before now), and the configuration at `url`.
  void Open(const std::string& url, bool savedHeart, int fetchedSecondsAgo, bool locked = false) {
    menu = std::make_unique<MenuScene>(store, [&](MenuScene& m) {
      m.settings.remoteConfigUrl = url;
      // The 0.5 s total limit makes a stalled request fail well inside the 5 s that Settle allows.
      auto client = std::make_unique<HttpClient>(HttpClient::Options{.connectTimeout = 2, .totalTimeout = 0.5});
      // Taken before the move, which leaves `client` empty.
      http = client.get();
      m.engine->AddSystem(std::move(client));
      if (!locked) LEVEL::UnlockLevelNumber(*m.engine, 5);
      CreditScreenBtn::SetHeart(*m.engine, savedHeart);
      CreditScreenBtn::SetLastCachedHeart(*m.engine, InfinityManager::GetQuendalTime(*m.engine) - fetchedSecondsAgo);
    });
  }
  CreditScreenBtn* Button() { return menu->Find<CreditScreenBtn>(); }
  bool Shown() {
    // A missing button counts as not shown. Otherwise both the button component and its child
    // object must be on.
    CreditScreenBtn* b = Button();
    return b && b->btn.Get()->enabled() && b->childEl.Get()->activeSelf();
  }
  /// Runs frames (the fetch moves only when polled) until nothing is in flight, for at most 5 s.
  void Settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (http->InFlight() > 0 && std::chrono::steady_clock::now() < end) {
      http->WaitAll(0.01);
      menu->Frames(1);
    }
    // A fatal assertion here leaves Settle but not the test that called it; the failure is
    // recorded and the caller's later checks still run.
    ASSERT_EQ(http->InFlight(), 0u);
    menu->Frames(1);
  }
};

TEST(CreditScreenBtnTest, TheRemoteSwitchFollowsGoodAnswersAndKeepsTheSavedValueOtherwise) {
  struct Case {
    const char* what;
    Mode mode;
    const char* document;
    bool serverUp;
    bool savedHeart;
    bool heartAfter;
    bool fetchSaved;
  };
  // The four failing rows start from a saved true, so a failure that wrote false would show. An
  // answer that parses counts as a fetch even without "heart", which then reads as off: the last
  // row turns a saved true into false and still saves the time.
  const Case cases[] = {
      {"server down", Mode::Good, "", false, true, true, false},
      {"too slow", Mode::Slow, R"({"heart": false})", true, true, true, false},
      {"garbage", Mode::Garbage, "", true, true, true, false},
      {"error status", Mode::Error, R"({"heart": false})", true, true, true, false},
      {"good: off", Mode::Good, R"({"heart": false})", true, true, false, true},
      {"good: on", Mode::Good, R"({"heart": true})", true, false, true, true},
      {"good: no heart", Mode::Good, R"({"other": 1})", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string url;
    std::unique_ptr<RemoteConfigTestServer> server = std::make_unique<RemoteConfigTestServer>();
    server->Set(c.mode, c.document, 3);
    url = server->url();
    // The server is started even for this row to obtain a real address, then destroyed, so the
    // copied address has nobody listening.
    if (!c.serverUp) server.reset();
    Credits credits;
    // The saved time is exactly the interval old, 1800 s, which must already count as due; the
    // next test uses 1799 s, which must not.
    credits.Open(url, c.savedHeart, CreditScreenBtn::kFetchEverySeconds);
    ASSERT_NE(credits.Button(), nullptr);
    // Read before the answer is handled, as the value a failed fetch has to leave alone.
    const int before = CreditScreenBtn::LastCachedHeart(*credits.menu->engine);
    EXPECT_EQ(credits.http->InFlight(), 1u) << "a fetch is due after 1800 s";
    credits.Settle();
    EXPECT_EQ(CreditScreenBtn::Heart(*credits.menu->engine), c.heartAfter);
    const int after = CreditScreenBtn::LastCachedHeart(*credits.menu->engine);
    if (c.fetchSaved) EXPECT_EQ(after, InfinityManager::GetQuendalTime(*credits.menu->engine));
    else EXPECT_EQ(after, before) << "a failed fetch is tried again on the next visit";
    EXPECT_EQ(credits.Shown(), c.heartAfter);
  }
}

TEST(CreditScreenBtnTest, AFetchIsStartedAtMostOnceEvery1800Seconds) {
  RemoteConfigTestServer server;
  // The server would answer "off", so a fetch that slipped through would also hide the button and
  // fail the last check.
  server.Set(Mode::Good, R"({"heart": false})");
  Credits credits;
  credits.Open(server.url(), true, CreditScreenBtn::kFetchEverySeconds - 1);
  credits.menu->Frames(2);
  EXPECT_EQ(credits.http->InFlight(), 0u);
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_TRUE(credits.Shown()) << "shown by the saved value";
}

TEST(CreditScreenBtnTest, BeforeLevelFiveTheButtonDoesNotExist) {
  Credits credits;
  // The saved time is old enough for a fetch to be due, so having none in flight comes from the
  // locked level and not from the interval.
  credits.Open("http://127.0.0.1:9/v1/settings", true, CreditScreenBtn::kFetchEverySeconds, /*locked=*/true);
  credits.menu->Frames(1);
  EXPECT_EQ(credits.Button(), nullptr);
  EXPECT_EQ(credits.http->InFlight(), 0u);
  EXPECT_NE(credits.menu->Find<CreditScreen>(), nullptr) << "the window stays; nothing opens it";
}

TEST(CreditScreenTest, TheWindowSlidesInAndEscapeClosesIt) {
  MemoryStore store;
  MenuScene menu(store);
  menu.Frames(2);
  auto* credits = menu.Find<CreditScreen>();
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->Showing());
  credits->ShowMenu();
  menu.Frames(30);
  EXPECT_TRUE(credits->Showing());
  EXPECT_EQ(credits->window.Get()->anchoredPosition, (Vec2{0, 0}));
  credits->OpenSite();  // no browser in a headless run: logged, nothing else
  menu.Tap("Cancel");
  // The window counts as closed as soon as Cancel is handled; the slide back to x = -1000 takes
  // further frames.
  EXPECT_FALSE(credits->Showing());
  menu.Frames(30);
  EXPECT_EQ(credits->window.Get()->anchoredPosition, (Vec2{-1000, 0}));
}

}  // namespace
}  // namespace gyre
