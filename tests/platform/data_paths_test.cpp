/*
 * Compares the folders resolved from made-up environment values, then creates real folders under a
 * temporary root. The environment is passed in as a plain struct, so the path cases do not depend
 * on the machine's own variables.
 */
#include "platform/data_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/log.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

TEST(DataPathsTest, FoldersFollowTheXdgRules) {
  struct Case {
    const char* name;
    XdgEnvironment env;
    fs::path dataDirOption;
    fs::path dataDir;
    fs::path configDir;
    fs::path stateDir;
  };
  // The env values are home, then the data, config and state overrides. A data override of
  // /xdg/data gives /xdg/data/gyre, while a --data-dir of /saves is taken as it stands, with no
  // gyre appended, and moves the data folder alone. An empty home turns into the current folder.
  const std::vector<Case> cases = {
      {"home only", {"/home/p", "", "", ""}, {}, "/home/p/.local/share/gyre", "/home/p/.config/gyre",
       "/home/p/.local/state/gyre"},
      {"xdg folders", {"/home/p", "/xdg/data", "/xdg/config", "/xdg/state"}, {}, "/xdg/data/gyre",
       "/xdg/config/gyre", "/xdg/state/gyre"},
      {"relative xdg values are ignored", {"/home/p", "data", "cfg", "st"}, {}, "/home/p/.local/share/gyre",
       "/home/p/.config/gyre", "/home/p/.local/state/gyre"},
      {"--data-dir wins", {"/home/p", "/xdg/data", "", ""}, "/saves", "/saves", "/home/p/.config/gyre",
       "/home/p/.local/state/gyre"},
      {"no home", {"", "", "", ""}, {}, "./.local/share/gyre", "./.config/gyre", "./.local/state/gyre"},
  };
  for (const Case& c : cases) {
    const DataPaths paths = DataPaths::Resolve(c.env, c.dataDirOption);
    EXPECT_EQ(paths.dataDir, c.dataDir) << c.name;
    EXPECT_EQ(paths.configDir, c.configDir) << c.name;
    EXPECT_EQ(paths.stateDir, c.stateDir) << c.name;
  }
}

TEST(DataPathsTest, EnsureDirectoryCreatesParentsAndReportsAFileInTheWay) {
  std::string tmpl = (fs::temp_directory_path() / "gyre-paths-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path root = tmpl;

  EXPECT_TRUE(EnsureDirectory(root / "a" / "b"));
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
  EXPECT_TRUE(EnsureDirectory(root / "a" / "b"));  // already there

  // The unnamed stream closes at the end of this statement, so the file exists before a folder of
  // the same name is asked for.
  std::ofstream(root / "file") << "x";
  LogCapture log;
  EXPECT_FALSE(EnsureDirectory(root / "file"));
  EXPECT_TRUE(log.Contains("cannot create folder " + (root / "file").string()));
  fs::remove_all(root);
}

}  // namespace
}  // namespace gyre
