// The HTTP client against a loopback server: addresses it accepts, what an answer carries, and
// that completions run only when polled.
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/analytics_test_server.h"

namespace gyre {
namespace {

using testing::AnalyticsTestServer;
using Mode = AnalyticsTestServer::Mode;

// https may go to any host, but plain http needs a loopback one: localhost in any case, an address
// starting with 127, or [::1]. The host has to be compared whole, since 127.0.0.1.example begins
// like a loopback address and is still an ordinary name.
TEST(HttpClientTest, OnlyHttpsOrPlainHttpToThisMachineIsAccepted) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://collector.example/api/v1/events", true},
      {"HTTPS://collector.example/x", true},
      {"http://collector.example/api/v1/events", false},
      {"http://127.0.0.1:8080/api/v1/events", true},
      {"http://127.8.9.10/x", true},
      {"http://localhost:9000/x", true},
      {"http://LocalHost/x", true},
      {"http://[::1]:9000/x", true},
      {"http://128.0.0.1/x", false},
      {"http://127.0.0.1.example/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"collector.example/api", false},
      {"", false},
      // Anything a reader could take two ways is refused.
      {"http://user@127.0.0.1/x", false},
      {"http://127.0.0.1:80a/x", false},
      {"http://127.0.0.1 /x", false},
      {"https://collector.example\\@127.0.0.1/x", false},
      {"http://[::1/x", false},
      {"http://:8080/x", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(HttpClient::IsAllowedAddress(url), allowed) << url;
}

// A status of 400 or above fills in the error and still delivers the body, so a caller can read
// the server's own reason.
TEST(HttpClientTest, AnAnswerCarriesItsStatusBodyAndError) {
  struct Case {
    Mode mode;
    long status;
    std::string error;
    std::string body;
  };
  const std::vector<Case> cases = {
      {Mode::Success, 200, "", R"({"ok": true})"},
      {Mode::Rejects, 400, "HTTP/1.1 400", R"({"ok": false, "error": "bad key"})"},
      {Mode::ErrorNoBody, 503, "HTTP/1.1 503", ""},
  };
  AnalyticsTestServer server;
  HttpClient http;
  for (const Case& c : cases) {
    server.SetMode(c.mode);
    HttpResponse got;
    int calls = 0;
    // The completion writes to locals of this pass through references, so it has to run before the
    // pass ends; the wait below sees to that.
    http.Post(server.url(), R"({"events":[]})", {"Content-Type: application/json"}, [&](const HttpResponse& r) {
      got = r;
      ++calls;
    });
    EXPECT_EQ(calls, 0) << "a completion never runs inside Post";
    // This wait is what delivers the completion, so the count goes from 0 to 1 across it.
    ASSERT_TRUE(http.WaitAll(5));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.error, c.error);
    EXPECT_EQ(got.body, c.body);
  }
  EXPECT_EQ(server.Posts().back().body, R"({"events":[]})");
}

TEST(HttpClientTest, TransportFailuresHaveTheirOwnTexts) {
  // The URL outlives its server: the inner block destroys the server, leaving an address where
  // nothing listens.
  std::string deadUrl;
  {
    AnalyticsTestServer gone;
    deadUrl = gone.url();
  }
  AnalyticsTestServer slow;
  slow.SetMode(Mode::Slow, 5);
  // The total limit of 0.3 has to end the slow request long before the wait of 5 below runs out.
  HttpClient http({.connectTimeout = 1, .totalTimeout = 0.3});
  // Sized up front so that each completion writes its own slot, whatever order the three finish
  // in.
  std::vector<std::string> errors(3);
  http.Post(deadUrl, "{}", {}, [&](const HttpResponse& r) { errors[0] = r.error; });
  http.Post(slow.url(), "{}", {}, [&](const HttpResponse& r) { errors[1] = r.error; });
  // A refused address is reported through the completion like a network failure, so callers have
  // one place to handle errors.
  http.Post("http://collector.example/api", "{}", {}, [&](const HttpResponse& r) { errors[2] = r.error; });
  ASSERT_TRUE(http.WaitAll(5));
  EXPECT_EQ(errors[0], "Cannot connect to destination host");
  EXPECT_EQ(errors[1], "Request timeout");
  EXPECT_EQ(errors[2], "Address refused: https is required");
}

TEST(HttpClientTest, AnOversizedAnswerFailsAndAClosedClientRunsNoCompletion) {
  AnalyticsTestServer server;
  HttpResponse got;
  {
    // With at most 4 bytes allowed the answer is dropped whole: the body stays empty and does not
    // hold the first 4 bytes.
    HttpClient small({.maxAnswerBytes = 4});
    small.Post(server.url(), "{}", {}, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(small.WaitAll(5));
  }
  EXPECT_EQ(got.error, "Answer too large");
  EXPECT_TRUE(got.body.empty());

  server.SetMode(Mode::NoAnswer);
  // Declared outside the block because it is read after the client is gone.
  bool ran = false;
  {
    HttpClient http;
    http.Post(server.url(), "{}", {}, [&](const HttpResponse&) { ran = true; });
    // False means the time ran out with the request still open, which the count of 1 in flight
    // confirms. The client is then destroyed in that state and must drop the completion, as
    // whatever it refers to may no longer exist.
    EXPECT_FALSE(http.WaitAll(0.05));
    EXPECT_EQ(http.InFlight(), 1u);
  }
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace gyre
