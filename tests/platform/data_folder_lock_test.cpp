/*
 * Takes the lock on a fresh temporary folder twice at once, then again after both lock objects are
 * gone, to show that ownership lasts as long as the returned object. A refusal comes back as a
 * status with a message, so the result is dereferenced in every case.
 */
#include "platform/data_folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace gyre {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLockTest, OneOwnerAtATimeAndTheSecondIsToldWhoHasIt) {
  std::string tmpl = (fs::temp_directory_path() / "gyre-lock-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  {
    auto first = DataFolderLock::Acquire(dir);
    ASSERT_EQ(first->status(), DataFolderLock::Status::Owned) << first->message();
    // Both attempts come from one process, so the holder named in the message is this test's own
    // process id.
    auto second = DataFolderLock::Acquire(dir);
    EXPECT_EQ(second->status(), DataFolderLock::Status::Busy);
    EXPECT_EQ(second->message(), "another Gyre (process " + std::to_string(getpid()) + ") is using the data folder " +
                                     dir.string() + "; close it first, or give this one another folder with --data-dir");
  }
  // Released with its owner: the next process gets it.
  EXPECT_EQ(DataFolderLock::Acquire(dir)->status(), DataFolderLock::Status::Owned);
  // The temporary lock above is already released, yet its file stays on disk.
  EXPECT_TRUE(fs::exists(DataFolderLock::FileIn(dir)));
  fs::remove_all(dir);
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileIsUnavailable) {
  auto lock = DataFolderLock::Acquire("/nonexistent-gyre-folder");
  EXPECT_EQ(lock->status(), DataFolderLock::Status::Unavailable);
  EXPECT_NE(lock->message().find("cannot create the lock file"), std::string::npos);
}

}  // namespace
}  // namespace gyre
