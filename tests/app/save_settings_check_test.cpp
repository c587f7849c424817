/*
 * Runs the start-up check of the save key against the default options and against throwaway
 * content folders holding bad keys. A bad key must give an error that does not contain the key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app_context.h"

namespace gyre {
namespace {

// A content folder holding only a settings file with the given key.
struct KeyFolder {
  std::filesystem::path dir;
  explicit KeyFolder(const std::string& key) {
    // The path depends on the test name, not on the key, so the loop's three folders share one
    // path; each is removed at the end of its pass before the next is made.
    dir = std::filesystem::temp_directory_path() /
          ("gyre-key-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"encryptionKey": ")" << key << R"("})";
  }
  ~KeyFolder() { std::filesystem::remove_all(dir); }
};

TEST(SaveSettingsCheck, ShippedKeyPasses) {
  std::string error;
  EXPECT_TRUE(CheckSaveSettings(GlobalOptions{}, error)) << error;
}

TEST(SaveSettingsCheck, KeyThatIsNot24BytesStopsStartUpWithoutShowingIt) {
  for (const std::string key : {"", "c2hvcnQ=", "not base64 at all!!"}) {
    KeyFolder folder(key);
    GlobalOptions globals;
    globals.contentDir = folder.dir.string();
    globals.dataDir = (folder.dir / "data").string();
    std::string error;
    EXPECT_FALSE(CheckSaveSettings(globals, error)) << "key \"" << key << "\"";
    EXPECT_FALSE(error.empty());
    // Searching for an empty string finds it at position 0 in any text, so the empty key would
    // fail this check whatever the message said.
    if (!key.empty()) {
      EXPECT_EQ(error.find(key), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace gyre
