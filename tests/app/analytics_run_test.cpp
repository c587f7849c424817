// `gyre run --headless` with a settings file naming a loopback collector posts the level's events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

  // The routine's post and the one made on quitting are in flight together: either may land first.
  std::vector<std::string> names;
  std::string levelName, key, client;
  for (const auto& post : server.Posts()) {
    EXPECT_EQ(post.path, "/api/v1/events");
    const JsonValue body = JsonValue::Parse(post.body);
    ASSERT_NE(body.Member("events"), nullptr) << post.body;
    for (const JsonValue& e : body.Member("events")->Items()) {
      const JsonValue *name = e.Member("e"), *k = e.Member("k"), *c = e.Member("c");
      ASSERT_TRUE(name && k && c) << post.body;
      names.push_back(name->AsString());
      key = k->AsString();
      client = c->AsString();
      if (names.back() == "level_start" && levelName.empty()) {
        const JsonValue* data = e.Member("data");
        ASSERT_TRUE(data && data->Member("name")) << post.body;
        levelName = data->Member("name")->AsString();
      }
    }
  }
  EXPECT_GE(server.PostCount(), 2u);
  EXPECT_NE(std::find(names.begin(), names.end(), "level_start"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "session"), names.end());
  EXPECT_EQ(levelName, "level0");
  EXPECT_EQ(key, "RunKey0123456789");
  EXPECT_EQ(client.size(), 13u);
  // A headless run leaves no analytics log behind.
  EXPECT_FALSE(fs::exists(dir / "state"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gyre
