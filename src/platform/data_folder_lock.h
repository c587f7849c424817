#pragma once
// One game process owns a data folder at a time: it holds an advisory lock (flock) on
// "prefs.sqlite3.lock" beside the store for as long as it runs. Two processes writing their own
// cached totals into one store would overwrite each other's progress; the second one stops
// instead. The kernel drops the lock when the process ends, however it ends.
#include <filesystem>
#include <memory>
#include <string>

namespace gyre {

class DataFolderLock {
 public:
  enum class Status {
    /// The lock is held by this object.
    Owned,
    /// Another process (or another lock in this one) holds the folder.
    Busy,
    /// No lock file can be opened (a read-only folder): nothing in it can be written either.
    Unavailable,
  };

  /// Tries to take the lock of `dataDir` (which must exist) without waiting. Never null; see
  /// status(). For Busy and Unavailable, `message` says why in words for the player.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& dataDir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Status status() const { return status_; }
  const std::string& message() const { return message_; }
  /// The lock file of a data folder.
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir) { return dataDir / "prefs.sqlite3.lock"; }

 private:
  DataFolderLock() = default;
  int fd_ = -1;
  Status status_ = Status::Unavailable;
  std::string message_;
};

}  // namespace gyre
