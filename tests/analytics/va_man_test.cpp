// The uploader against a real collector on a loopback port: the wire format, batches and their
// timing in game time, back-off, answers of every kind, sessions, pause and quit.
#include "analytics/va_man.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "va_fixture.h"

namespace gyre::testing {
namespace {

using Mode = AnalyticsTestServer::Mode;

// The fixture works on two time scales. RunUntilPost and RunUntil step frames, which move game
// time and so the uploader's timer, while Settle and WaitAll poll the HTTP client in real time
// until answers are handled. The uploader is made by the first event added, so a test queues
// something before it uses man(). Delivered events leave both the queue and the in-flight list;
// undelivered ones return to the queue or land in the saved state, which the tests read back
// through SavedNames.
class VAManTest : public VaTest {
 protected:
  void StartOnline(HttpClient::Options options = {.connectTimeout = 2, .totalTimeout = 5}) {
    // Start copies the server's address into the settings, so the server has to exist first; one
    // the test has already made is kept.
    if (!server) WithServer();
    Start(true, options);
  }
  // Needs withInput set before Start, because input is null otherwise. Press and release each get
  // a frame of their own, so the uploader sees the key go down before it comes up.
  void PressK() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_k;
    e.key.keysym.scancode = SDL_SCANCODE_K;
    input->HandleEvent(e);
    Frames(1);
    e.type = SDL_KEYUP;
    input->HandleEvent(e);
    Frames(1);
  }
};

TEST_F(VAManTest, APostCarriesTheEventsMemberByMember) {
  StartOnline();
  VA::Add(*engine, "level_win",
          {{"number", 12}, {"name", std::string("level11")}, {"time_to_win", 33.2f}, {"attempts", 2}, {"level_score", 4500}});
  // This returns while the post is still in flight; Settle then polls until the answer has been
  // handled, which the checks on the queue at the end depend on.
  RunUntilPost();
  Settle(1);

  const auto post = server->Posts().at(0);
  EXPECT_EQ(post.path, "/api/v1/events");
  EXPECT_EQ(post.contentType, "application/json");
  const JsonValue body = JsonValue::Parse(post.body);
  // Names() is compared as an ordered list, so an extra, missing or moved member fails, both here
  // and for the event below.
  EXPECT_EQ(body.Names(), (std::vector<std::string>{"events"}));
  ASSERT_EQ(body.Member("events")->Items().size(), 1u);
  const JsonValue& event = body.Member("events")->Items()[0];
  EXPECT_EQ(event.Names(), (std::vector<std::string>{"c", "e", "k", "v", "p", "data"}));
  EXPECT_EQ(event.Member("c")->AsString(), VA::CLIENT_ID(*engine));
  EXPECT_EQ(event.Member("e")->AsString(), "level_win");
  EXPECT_EQ(event.Member("k")->AsString(), "K3yK3yK3yK3yK3y1");
  EXPECT_EQ(event.Member("v")->AsString(), GYRE_VERSION);
  EXPECT_EQ(event.Member("p")->AsString(), PlatformName());
  // Values in the order added, "date" last, the float in its short form, the date in full.
  EXPECT_NE(post.body.find(
                R"("data":{"number":12,"name":"level11","time_to_win":33.2,"attempts":2,"level_score":4500,"date":1767225600123.0}})"),
            std::string::npos)
      << post.body;
  EXPECT_TRUE(VA::eventQueue(*engine).empty());
  // An empty queue alone would also be seen while the batch is still travelling; zero in flight
  // shows that the answer settled it.
  EXPECT_EQ(VA::EventsInFlight(*engine), 0u);
}

TEST_F(VAManTest, SixtyFiveEventsGoInBatchesOf30_30_5TenSecondsApart) {
  StartOnline();
  Queue(65);
  std::vector<double> times;
  // Each batch is settled before frames run again, because RunUntilPost returns at once while a
  // transfer is still in flight.
  for (size_t n = 1; n <= 3; ++n) {
    times.push_back(RunUntilPost());
    Settle(n);
  }
  // Three more intervals pass with nothing queued, which shows that an empty queue sends no post.
  RunUntil(times.back() + 30);
  EXPECT_EQ(server->PostCount(), 3u);

  const auto posts = server->Posts();
  const std::vector<size_t> sizes = {PostedNames(posts[0]).size(), PostedNames(posts[1]).size(),
                                     PostedNames(posts[2]).size()};
  EXPECT_EQ(sizes, (std::vector<size_t>{30, 30, 5}));
  EXPECT_EQ(PostedNames(posts[0]).front(), "e0");
  EXPECT_EQ(PostedNames(posts[1]).front(), "e30");
  EXPECT_EQ(PostedNames(posts[2]).back(), "e64");
  // The uploader can act only on a frame, so a due time is met to within a frame or so; two
  // frames, about 0.033 s, are allowed.
  const double frame = 1.0 / 60;
  EXPECT_NEAR(times[0], 10, 2 * frame);
  EXPECT_NEAR(times[1] - times[0], 10, 2 * frame);
  EXPECT_NEAR(times[2] - times[1], 10, 2 * frame);
}

TEST_F(VAManTest, FailuresBackOffByFiveSecondsUpToAMinuteAndASuccessResetsIt) {
  StartOnline();
  server->SetMode(Mode::ErrorNoBody);
  Queue(1);
  std::vector<int> intervals;
  std::vector<double> times;
  // Starting from 10, ten failures climb in fives to 60 (10 + 10 * 5); the eleventh shows that the
  // interval stops there.
  for (size_t n = 1; n <= 11; ++n) {
    times.push_back(RunUntilPost());
    Settle(n);
    intervals.push_back(man()->ProcessQueueInterval());
    // No readable answer: the event is back in the queue, dated anew.
    ASSERT_EQ(QueuedNames(), (std::vector<std::string>{"e0"}));
  }
  EXPECT_EQ(intervals, (std::vector<int>{15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 60}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "HTTP/1.1 503"));
  EXPECT_TRUE(log.Contains("catch! the answer has no body"));
  // Each wait starts as its post leaves, so it takes the interval set by the answer before.
  const std::vector<double> expectedGaps = {10, 10, 15, 20, 25, 30};
  // times[0] is measured from engine start. From the third post on, gap i equals intervals[i - 2]:
  // the first failure sets 15, but the second wait was already running at 10, so 15 first shows
  // between the second and third posts.
  for (size_t i = 0; i < expectedGaps.size(); ++i)
    EXPECT_NEAR(i == 0 ? times[0] : times[i] - times[i - 1], expectedGaps[i], 2.0 / 60) << i;

  server->SetMode(Mode::Success);
  RunUntilPost();
  Settle(12);
  // One success goes from 60 straight back to 10, not down in steps of five.
  EXPECT_EQ(man()->ProcessQueueInterval(), 10);
  EXPECT_TRUE(VA::eventQueue(*engine).empty());
}

TEST_F(VAManTest, EachKindOfAnswerSettlesOrReturnsTheBatch) {
  // The interval starts at 30, so the two outcomes can't be confused: a settled batch resets it to
  // 10, a returned one raises it to 35. A readable answer settles the batch even under an error
  // status, and a success status settles it even with an unreadable body.
  struct Case {
    const char* name;
    Mode mode;
    bool deadServer;
    int interval;
    bool returned;
    std::vector<std::string> logged;
  };
  const std::vector<Case> cases = {
      {"success", Mode::Success, false, 10, false, {}},
      {"ok false", Mode::NotOk, false, 10, false, {"quota exceeded"}},
      {"garbage with success status", Mode::Garbage, false, 10, false, {}},
      {"rejected with a readable answer", Mode::Rejects, false, 10, false, {"HTTP/1.1 400", "bad key"}},
      {"error status, garbage", Mode::ErrorGarbage, false, 35, true, {"HTTP/1.1 502", "catch! JSON syntax error"}},
      {"error status, no body", Mode::ErrorNoBody, false, 35, true, {"HTTP/1.1 503", "catch! the answer has no body"}},
      {"slower than the time-out", Mode::Slow, false, 35, true, {"Request timeout"}},
      {"nobody listening", Mode::Success, true, 35, true,
       {"DESTINO NAO ACESSIVEL", "Cannot connect to destination host"}},
  };
  for (const Case& c : cases) {
    // The old engine goes before the store is wiped and the server replaced, so each case starts
    // with an empty queue and its own post count.
    engine.reset();
    store.DeleteAll();
    log.Clear();
    server.reset();
    WithServer();
    // The delay of 3 is far beyond the 0.5 s total time-out given to Start below, so the slow case
    // has to time out.
    server->SetMode(c.mode, 3);
    if (c.deadServer) {
      // The address is copied before its server goes, leaving a well-formed loopback address with
      // no listener. With server null, Start keeps this endpoint.
      const std::string url = server->url();
      server.reset();
      settings.analyticsEndpoint = url;
    }
    Start(true, {.connectTimeout = 0.5, .totalTimeout = 0.5});
    Queue(2);
    man()->SetProcessQueueInterval(30);
    // Sends at once instead of waiting out the 30 s; the interval is set first so that the
    // answer's change starts from 30.
    man()->ForceProcessEventQueueOnce();
    if (server) {
      ASSERT_TRUE(PumpUntilPosts(1)) << c.name;
    }
    ASSERT_TRUE(http->WaitAll(5)) << c.name;
    EXPECT_EQ(man()->ProcessQueueInterval(), c.interval) << c.name;
    EXPECT_EQ(QueuedNames(), c.returned ? (std::vector<std::string>{"e0", "e1"}) : std::vector<std::string>{})
        << c.name;
    for (const std::string& text : c.logged) EXPECT_TRUE(log.Contains(text)) << c.name << ": " << text;
    if (!c.returned) {
      EXPECT_FALSE(log.Contains("catch!")) << c.name;
    }
    // The key travels in each event, so no log line about a request or an answer may quote the
    // batch.
    EXPECT_FALSE(log.Contains("K3yK3yK3yK3yK3y1")) << c.name;
    if (server) server->SetMode(Mode::Success);
  }
}

TEST_F(VAManTest, PausingSavesTheQueueAndThePostInFlightUntilItIsAnswered) {
  StartOnline();
  // Slow enough that the checks below run before the answer, even on a busy machine.
  server->SetMode(Mode::Slow, 2);
  Queue(25);
  // Closing the session adds the 26th event, and pausing posts at most 10 rather than the usual
  // 30, which leaves 26 - 10 = 16.
  engine->SendApplicationPause(true);

  // The session closed (26 events), 10 went to the server, 16 stay queued.
  ASSERT_TRUE(PumpUntilPosts(1));
  std::vector<std::string> posted = PostedNames(server->Posts()[0]);
  EXPECT_EQ(posted.size(), 10u);
  EXPECT_EQ(posted.front(), "e0");
  EXPECT_EQ(QueuedNames().size(), 16u);
  EXPECT_EQ(QueuedNames().back(), "session");
  // Unanswered, the ten are saved too, ahead of the queue.
  std::vector<std::string> saved = SavedNames();
  ASSERT_EQ(saved.size(), 26u);
  EXPECT_EQ(saved.front(), "e0");
  // Index 10 is the seam between the ten in flight (e0 to e9) and the queue that follows them.
  EXPECT_EQ(saved[10], "e10");
  EXPECT_EQ(saved.back(), "session");

  // Once they are delivered, the saved state holds the 16 left.
  ASSERT_TRUE(http->WaitAll(5));
  // No frame or second pause comes between the answer and this read, so handling the answer must
  // itself rewrite the saved state.
  saved = SavedNames();
  ASSERT_EQ(saved.size(), 16u);
  EXPECT_EQ(saved.front(), "e10");
  EXPECT_EQ(saved.back(), "session");
}

TEST_F(VAManTest, QuittingWaitsHalfASecondAtMostAndSavesWhatIsStillInFlight) {
  StartOnline();
  server->SetMode(Mode::NoAnswer);
  Queue(3);
  // The engine's own clocks are injected and don't follow real time, so the wait is measured with
  // the steady clock.
  const auto before = std::chrono::steady_clock::now();
  engine->Shutdown();
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  // The upper bound leaves room for a busy machine; the lower one shows that quitting really did
  // wait for the answer.
  EXPECT_LT(waited, 1.5);
  EXPECT_GE(waited, 0.45);
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"e0", "e1", "e2", "session"}));
}

TEST_F(VAManTest, QuittingWithAQuickCollectorSavesOnlyWhatWasNotDelivered) {
  StartOnline();
  Queue(12);
  engine->Shutdown();
  // Quitting makes 13 events with the session: one post takes ten, and the other three are saved
  // rather than sent in a second post.
  ASSERT_EQ(server->PostCount(), 1u);
  EXPECT_EQ(PostedNames(server->Posts()[0]).size(), 10u);
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"e10", "e11", "session"}));
}

TEST_F(VAManTest, SessionsRunFromStartOrResumeToPauseOrQuit) {
  // No HTTP client is added, so nothing leaves the queue and both sessions can be read from the
  // saved state.
  Start();
  Queue(1);  // makes the uploader: its session starts now
  const double started = 1767225600123.0;
  utc.Advance(60000);
  engine->SendApplicationPause(true);
  engine->SendApplicationPause(true);  // no second report of a finished session
  utc.Advance(5000);
  engine->SendApplicationPause(false);
  utc.Advance(1000);
  // Read before Shutdown, while the engine can still tell which level is current.
  const std::string scene = LEVEL::GetCurrentLevelData(*engine).buildName;
  engine->Shutdown();

  std::vector<AnalyticsData> sessions;
  const JsonValue state = Saved();
  for (const JsonValue& e : state.Member("eventQueueList")->Items())
    if (e.Member("e")->AsString() == "session") sessions.push_back(VA::Event::FromJson(e).data);
  ASSERT_EQ(sessions.size(), 2u);
  EXPECT_EQ(std::get<double>(sessions[0].at("started")), started);
  EXPECT_EQ(std::get<double>(sessions[0].at("ended")), started + 60000);
  EXPECT_EQ(std::get<std::string>(sessions[0].at("leave_in_scene")), scene);
  // The second session starts at the resume, 60000 + 5000 ms after the first, and ends 1000 ms
  // later; the paused time belongs to neither.
  EXPECT_EQ(std::get<double>(sessions[1].at("started")), started + 65000);
  EXPECT_EQ(std::get<double>(sessions[1].at("ended")), started + 66000);
  std::vector<std::string> names;
  for (const auto& [name, value] : sessions[0]) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"started", "ended", "leave_in_scene", "date"}));
}

TEST_F(VAManTest, QuittingWhilePausedReportsTheSessionOnce) {
  Start();
  Queue(1);
  engine->SendApplicationPause(true);
  engine->Shutdown();
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"e0", "session"}));
}

TEST_F(VAManTest, TheKKeyQueuesTwoTestEventsOnlyWhenTestKeysAreLive) {
  for (bool live : {true, false}) {
    engine.reset();
    store.DeleteAll();
    // The template copies this flag into the uploader when the first event creates it, so it must
    // be set before Queue.
    content.testKey = live;
    withInput = true;
    Start();
    Queue(1);
    Frames(1);
    PressK();
    std::vector<std::string> expected = {"e0"};
    if (live) expected.insert(expected.end(), {"press_k", "press_k"});
    ASSERT_EQ(QueuedNames(), expected) << live;
    if (live) {
      // The two events use the two forms of VA::Add: the first carries named values and keeps its
      // int, the second a single number stored as a double under "value".
      EXPECT_EQ(std::get<int>(VA::eventQueue(*engine)[1].data.at("customData1")), 10);
      EXPECT_EQ(std::get<double>(VA::eventQueue(*engine)[2].data.at("value")), 11.0);
    }
  }
}

TEST_F(VAManTest, OneUploaderSurvivesSceneLoadsAndLaterCopiesGo) {
  Start();
  Queue(1);
  VAMan* first = man();
  ASSERT_NE(first, nullptr);
  // A second copy made by hand must give way to the first, which also has to outlive the scene
  // load that follows.
  engine->Instantiate("Prefabs/VAMan");
  ASSERT_TRUE(engine->LoadSceneNow("level0"));
  Frames(1);
  EXPECT_EQ(man(), first);
  EXPECT_EQ(engine->FindObjectsOfType<VAMan>().size(), 1u);
}

TEST_F(VAManTest, TheIntervalStaysBetweenTwoSecondsAndAMinute) {
  Start();
  Queue(1);
  // Both limits are themselves allowed; values outside are pulled to the nearer one, so 1 and -5
  // read as 2 and 61 reads as 60.
  const std::vector<std::pair<int, int>> cases = {{1, 2}, {2, 2}, {45, 45}, {60, 60}, {61, 60}, {-5, 2}};
  for (const auto& [written, read] : cases) {
    man()->SetProcessQueueInterval(written);
    EXPECT_EQ(man()->ProcessQueueInterval(), read) << written;
  }
}

}  // namespace
}  // namespace gyre::testing
