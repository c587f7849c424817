/*
 * Claims a data folder for one process by taking a non-blocking flock on a file inside it. Acquire
 * opens the file, tries the lock and records the outcome as a status and a message; the owner also
 * writes its process id there, which a refused process reads back through OwnerOf to name the
 * holder. The descriptor carries the lock, so it stays open as long as the object lives.
 */
#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gyre {

namespace {
// The process id the owner wrote into the lock file, for the message; empty when unreadable.
std::string OwnerOf(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return {};
  std::string text(buf, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // Text with anything but digits counts as unreadable: "4711\n" gives "4711", while "47x" gives
  // an empty string.
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}
}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& dataDir) {
  std::unique_ptr<DataFolderLock> lock(new DataFolderLock());
  const std::filesystem::path file = FileIn(dataDir);
  bool writable = true;
  lock->fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (lock->fd_ < 0) {
    writable = false;
    // flock needs no write access, so an existing file that can only be read can still be locked,
    // just without a process id in it.
    lock->fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (lock->fd_ < 0) {
    lock->message_ = "cannot create the lock file " + file.string() + ": " + std::strerror(errno);
    return lock;
  }
  if (::flock(lock->fd_, LOCK_EX | LOCK_NB) != 0) {
    // Kept at once, because the calls below may overwrite errno.
    const int err = errno;
    if (err == EWOULDBLOCK) {
      const std::string owner = OwnerOf(lock->fd_);
      lock->status_ = Status::Busy;
      lock->message_ = "another Gyre" + (owner.empty() ? std::string() : " (process " + owner + ")") +
                       " is using the data folder " + dataDir.string() +
                       "; close it first, or give this one another folder with --data-dir";
    } else {
      lock->message_ = "cannot lock " + file.string() + ": " + std::strerror(err);
    }
    ::close(lock->fd_);
    lock->fd_ = -1;
    return lock;
  }
  lock->status_ = Status::Owned;
  if (writable) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave the tail of a longer one: "812\n" over "40713\n"
    // would read "812\n3\n", which OwnerOf rejects.
    if (::ftruncate(lock->fd_, 0) == 0) (void)!::pwrite(lock->fd_, pid.data(), pid.size(), 0);
  }
  return lock;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ < 0) return;
  // The process id goes with the lock: a later holder that is not a game leaves none to misname.
  if (status_ == Status::Owned) (void)!::ftruncate(fd_, 0);
  ::close(fd_);
}

}  // namespace gyre
