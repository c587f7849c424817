#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace gyre {
namespace {

namespace fs = std::filesystem;

TEST(FileRead, OnlyRegularFilesWithinTheLimitAreRead) {
  const fs::path dir = fs::path(::testing::TempDir()) / "gyre-file-read";
  fs::create_directories(dir);
  std::ofstream(dir / "small.json") << "{}";
  std::ofstream(dir / "big.json") << std::string(101, ' ');
  fs::remove(dir / "pipe");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    fs::path file;
    const char* error;  // empty: read
  };
  const std::vector<Case> cases = {
      {dir / "small.json", ""},
      {dir / "big.json", "too large (101 bytes; at most 100)"},
      {dir / "pipe", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir, "a folder, not a file"},
      {dir / "missing.json", "no such file"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto text = ReadRegularFile(c.file, 100, error);
    EXPECT_EQ(text.has_value(), std::string(c.error).empty()) << c.file;
    EXPECT_EQ(error, c.error) << c.file;
  }
  fs::remove_all(dir);
}

TEST(FileRead, AWriteThatDoesNotReachTheDiskFails) {
  std::string error;
  EXPECT_FALSE(WriteWholeFile("/dev/full", {1, 2, 3}, error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_FALSE(WriteWholeFile("/nonexistent-gyre-folder/x.png", {1}, error));
  const fs::path ok = fs::path(::testing::TempDir()) / "gyre-written.bin";
  EXPECT_TRUE(WriteWholeFile(ok.string(), {1, 2, 3}, error)) << error;
  EXPECT_EQ(fs::file_size(ok), 3u);
  fs::remove(ok);
}

}  // namespace
}  // namespace gyre
