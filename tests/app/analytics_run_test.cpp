// `gyre run --headless` with a settings file naming a loopback collector posts the level's events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json_value.h"
#include "support/analytics_test_server.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

TEST(AnalyticsRunTest, AHeadlessRunPostsTheLevelsEventsToTheConfiguredCollector) {
  std::string tmpl = (fs::temp_directory_path() / "gyre-run-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  testing::AnalyticsTestServer server;
  std::ofstream(dir / "settings.json") << R"({"analyticsEndpoint": ")" << server.url()
                                       << R"(", "analyticsKey": "RunKey0123456789"})";

  // 11 s of game time: the uploader's routine posts once, quitting posts the session.
  const std::string command = "env XDG_CONFIG_HOME=" + (dir / "config").string() + " XDG_STATE_HOME=" +
                              (dir / "state").string() + " " GYRE_BINARY " run --headless --scene level0 --frames 660 --settings " +
                              (dir / "settings.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::vector<std::string> names;
  std::string levelName, key, client;
  for (const auto& post : server.Posts()) {
    EXPECT_EQ(post.path, "/api/v1/events");
    const JsonValue body = JsonValue::Parse(post.body);
    for (const JsonValue& e : body.Member("events")->Items()) {
      names.push_back(e.Member("e")->AsString());
      key = e.Member("k")->AsString();
      client = e.Member("c")->AsString();
      if (names.size() == 1) levelName = e.Member("data")->Member("name")->AsString();
    }
  }
  EXPECT_GE(server.PostCount(), 2u);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "level_start");
  EXPECT_EQ(levelName, "level0");
  EXPECT_EQ(names.back(), "session");
  EXPECT_EQ(key, "RunKey0123456789");
  EXPECT_EQ(client.size(), 13u);
  // A headless run leaves no analytics log behind.
  EXPECT_FALSE(fs::exists(dir / "state"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gyre
