// The analytics queue without a network: client id, adding, the cap, saving and loading.
#include "analytics/va.h"

#include <gtest/gtest.h>

#include <regex>

#include "va_fixture.h"

namespace gyre::testing {
namespace {

using VaQueueTest = VaTest;

// Start alone makes no uploader; adding the first event does. The id is eight hex digits, a dash
// and four more, 13 characters, and regex_match requires the whole string to fit.
TEST_F(VaQueueTest, FirstStartMakesAThirteenCharacterClientIdAndTheUploader) {
  Start();
  VA::Add(*engine, "level_start", {{"number", 0}});
  const std::string id = VA::CLIENT_ID(*engine);
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}"))) << id;
  EXPECT_TRUE(log.Has(LogLevel::Warning, "newCID " + id));
  EXPECT_TRUE(log.Has(LogLevel::Info, "No State to be loaded!"));
  ASSERT_NE(man(), nullptr);
  EXPECT_EQ(man()->gameObject().name(), "VAMan(Clone)");
}

TEST_F(VaQueueTest, EventsCarryTheRunsIdentityAndADateThatReplacesTheCallers) {
  Start();
  VA::Add(*engine, "level_win", {{"number", 12}, {"date", 5.0}, {"name", std::string("level11")}});
  // The fraction of a second matters: the clock now stands at 1767225601623, so the one-value
  // form's whole-second date, 1767225601000, differs from a millisecond one.
  utc.Advance(1500);
  VA::Add(*engine, "press_k", 11.0);

  const auto& queue = VA::eventQueue(*engine);
  ASSERT_EQ(queue.size(), 2u);
  const VA::Event& win = queue[0];
  EXPECT_EQ(win.c, VA::CLIENT_ID(*engine));
  EXPECT_EQ(win.e, "level_win");
  EXPECT_EQ(win.k, "K3yK3yK3yK3yK3y1");
  EXPECT_EQ(win.v, GYRE_VERSION);
  EXPECT_FALSE(win.p.empty());
  // The caller's "date" keeps its place and takes the time of adding, in milliseconds.
  ASSERT_EQ(win.data.size(), 3u);
  // Index 1 is where the caller put "date", between "number" and "name"; replacing the value must
  // not move it to the end.
  EXPECT_EQ((win.data.begin() + 1)->first, "date");
  EXPECT_EQ(std::get<double>(win.data.at("date")), 1767225600123.0);
  // The one-value form dates in whole seconds.
  const VA::Event& k = queue[1];
  EXPECT_EQ(std::get<double>(k.data.at("value")), 11.0);
  EXPECT_EQ(std::get<double>(k.data.at("date")), 1767225601000.0);
}

TEST_F(VaQueueTest, AFullQueueDropsTheNewEventWithAWarning) {
  Start();
  // Fills the queue exactly, with e0 to e4999, so the next event is the first one over the cap.
  Queue(VA::QUEUE_MAX_SIZE);
  ASSERT_EQ(VA::eventQueue(*engine).size(), 5000u);
  log.Clear();
  VA::Add(*engine, "one_too_many", AnalyticsData{});
  EXPECT_EQ(VA::eventQueue(*engine).size(), 5000u);
  // The last name is unchanged, so it is the newcomer that is dropped and not an older event
  // making room.
  EXPECT_EQ(VA::eventQueue(*engine).back().e, "e4999");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Não é possivel adiciona mais eventos a fila. Fila cheia."));
}

TEST_F(VaQueueTest, SavedStateIsEncryptedAndLoadsInReverseOrder) {
  Start();
  VA::Add(*engine, "A", {{"x", 1}, {"f", 0.5f}});
  VA::Add(*engine, "B", AnalyticsData{});
  VA::Add(*engine, "C", AnalyticsData{});
  const std::string id = VA::CLIENT_ID(*engine);
  VA::SaveStateInDisc(*engine);

  const std::string stored = store.GetString("va", "");
  // The search uses the member name exactly as it is saved; with any other spelling it would pass
  // even on clear text.
  EXPECT_EQ(stored.find("cliendId"), std::string::npos) << "stored in clear";
  const JsonValue state = Saved();
  EXPECT_EQ(state.Names(), (std::vector<std::string>{"cliendId", "eventQueueList"}));
  EXPECT_EQ(state.Member("cliendId")->AsString(), id);
  // The saved list is in queue order, so the reversal seen below happens on loading.
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"A", "B", "C"}));

  // The next run of the game reads it back.
  engine.reset();
  // Puts back the exact string captured above, whatever the first engine did to the store while
  // closing.
  store.SetString("va", stored);
  log.Clear();
  Start();
  VA::LoadStateFromDisc(*engine);
  EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(VA::CLIENT_ID(*engine), id);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "----> Loaded. CLIENT_ID = " + id));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "----> Loaded. VA.eventQueue = 3 events in Queue"));
  EXPECT_FALSE(log.Contains("newCID"));
  const VA::Event& a = VA::eventQueue(*engine).back();
  EXPECT_EQ(std::get<int>(a.data.at("x")), 1);
  // JSON doesn't record that the value was a float, so it comes back as a double; 0.5 is exact in
  // both types, which allows an exact comparison.
  EXPECT_EQ(std::get<double>(a.data.at("f")), 0.5);
  EXPECT_EQ(std::get<double>(a.data.at("date")), 1767225600123.0);
}

TEST_F(VaQueueTest, UnreadableSavedStateIsLoggedAndReplacedByAFreshStart) {
  // Each entry fails at a later stage: the first can't be decrypted, the others decrypt to valid
  // JSON with a wrong member type, an array instead of an object, and an event that lacks members.
  const std::vector<std::string> damaged = {
      "not base64 at all!",
      StringEncryption(kTestKey).Encrypt("{\"cliendId\": 5}"),
      StringEncryption(kTestKey).Encrypt("[1, 2]"),
      StringEncryption(kTestKey).Encrypt(R"({"cliendId":"abc","eventQueueList":[{"c":"x"}]})"),
  };
  for (const std::string& stored : damaged) {
    engine.reset();
    store.SetString("va", stored);
    log.Clear();
    Start();
    // Nothing here calls LoadStateFromDisc directly; starting the engine and reading the queue
    // must be enough to trigger the load.
    EXPECT_TRUE(VA::eventQueue(*engine).empty()) << stored;
    EXPECT_TRUE(log.Contains("LoadStateFromDisc error: ")) << stored;
    // The last entry holds a usable id, "abc", but 13 characters are expected: a state that fails
    // partway is dropped whole, id included.
    EXPECT_EQ(VA::CLIENT_ID(*engine).size(), 13u) << stored;
    EXPECT_TRUE(log.Contains("newCID ")) << stored;
  }
}

TEST_F(VaQueueTest, TheKeyNeverReachesTheLog) {
  // The saved text is cut off in mid-string and contains the analytics key, so an error message
  // quoting it would leak the key. The expected message gives only a byte position.
  store.SetString("va", StringEncryption(kTestKey).Encrypt(R"({"cliendId":"K3yK3yK3yK3yK3y1 broken)"));
  Start();
  VA::Add(*engine, "level_start", AnalyticsData{});
  VA::SaveStateInDisc(*engine);
  EXPECT_FALSE(log.Contains("K3yK3yK3yK3yK3y1"));
  EXPECT_TRUE(log.Contains("LoadStateFromDisc error: JSON syntax error at byte"));
}

TEST_F(VaQueueTest, AnalyticsOffQueuesNothingAndMakesNoUploader) {
  settings.analyticsEnabled = false;
  Start();
  VA::Add(*engine, "level_start", {{"number", 0}});
  // Even an explicit save must leave the store without the "va" entry while analytics are off.
  VA::SaveStateInDisc(*engine);
  EXPECT_TRUE(VA::eventQueue(*engine).empty());
  EXPECT_EQ(man(), nullptr);
  EXPECT_FALSE(store.HasKey("va"));
}

TEST_F(VaQueueTest, WithoutAClientOrAnHttpsAddressNothingIsTaken) {
  struct Case {
    const char* address;
    // Whether the engine gets an HTTP client; without one even a good https address sends nothing.
    bool http;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"https://collector.example/api/v1/events", false, nullptr},
      {"", true, "VA: no analytics address is set; events stay queued"},
      {"http://collector.example/api/v1/events", true,
       "VA: the analytics address must use https (plain http only to this machine); events stay queued"},
  };
  for (const Case& c : cases) {
    engine.reset();
    store.DeleteAll();
    log.Clear();
    // This test makes no server, so Start leaves this address in place.
    settings.analyticsEndpoint = c.address;
    Start(c.http);
    Queue(3);
    // Just past the normal 10 s interval, so the uploader has had a turn and declined to take the
    // events.
    RunUntil(10.5);
    EXPECT_EQ(VA::eventQueue(*engine).size(), 3u) << c.address;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.address;
    }
    // The http pointer is still null in the case without a client, so it is read only when one was
    // added.
    if (c.http) {
      EXPECT_EQ(http->InFlight(), 0u) << c.address;
    }
  }
}

}  // namespace
}  // namespace gyre::testing
