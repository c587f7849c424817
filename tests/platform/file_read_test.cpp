/*
 * Checks whole-file reading, reading a file's first bytes, and whole-file writing against real
 * files, a FIFO and device nodes. The two read tests build a folder of their own under the test
 * temp directory, run a table of paths through one call, and remove the folder at the end.
 * Expected failures come back as an empty result or false, and the whole-file calls also fill in
 * an error text.
 */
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
  // 101 bytes is one over the limit of 100 passed below, so this pins the edge of the limit.
  std::ofstream(dir / "big.json") << std::string(101, ' ');
  // mkfifo fails when the path exists, so a pipe left by a run that stopped early has to go first.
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
    // A FIFO without a writer can block its reader and /dev/zero never ends, so the kind of file
    // must be settled before any reading.
    const auto text = ReadRegularFile(c.file, 100, error);
    EXPECT_EQ(text.has_value(), std::string(c.error).empty()) << c.file;
    EXPECT_EQ(error, c.error) << c.file;
  }
  fs::remove_all(dir);
}

// Header readers take the start of a file and its size; anything but a regular file gives nothing.
TEST(FileRead, TheStartOfARegularFileAndItsSize) {
  const fs::path dir = fs::path(::testing::TempDir()) / "gyre-file-start";
  fs::create_directories(dir);
  std::ofstream(dir / "short.bin") << "RIFF";
  std::ofstream(dir / "long.bin") << std::string(100, 'x');
  std::ofstream(dir / "empty.bin");
  fs::remove(dir / "pipe");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    fs::path file;
    bool read;
    std::string bytes;
    std::uint64_t size;
  };
  const std::vector<Case> cases = {
      {dir / "short.bin", true, "RIFF", 4},
      {dir / "long.bin", true, std::string(24, 'x'), 100},
      {dir / "empty.bin", true, "", 0},
      {dir / "pipe", false, "", 0},
      {dir, false, "", 0},
      {dir / "missing.bin", false, "", 0},
  };
  for (const Case& c : cases) {
    // With 24 bytes asked for, the 4-byte file gives all it has, and the 100-byte file gives 24
    // while still reporting its full size.
    const std::optional<FileStart> start = ReadFileStart(c.file, 24);
    ASSERT_EQ(start.has_value(), c.read) << c.file;
    if (!start) continue;
    EXPECT_EQ(start->bytes, c.bytes) << c.file;
    EXPECT_EQ(start->size, c.size) << c.file;
  }
  fs::remove_all(dir);
}

TEST(FileRead, AWriteThatDoesNotReachTheDiskFails) {
  std::string error;
  // /dev/full opens normally and fails writes with "no space", so the failure shows up only if the
  // result of writing or flushing is checked.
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
