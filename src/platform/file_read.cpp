/*
 * Reads regular files, whole or just their start, and writes byte buffers out, using POSIX
 * descriptors directly. Both readers open without blocking and then check the open descriptor
 * before reading from it. Transfers run in loops because one call may move fewer bytes than asked
 * or be interrupted by a signal. The whole-file functions explain a failure in `error`; the start
 * reader only returns nullopt.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gyre {

// A file of exactly maxBytes is accepted, and an empty file gives an empty string rather than
// nullopt.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error) {
  // Opened without blocking (a FIFO would wait for a writer) and checked on the open descriptor,
  // so the file read is the file checked.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = errno == ENOENT ? "no such file" : std::string("cannot open: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Closes the descriptor on each return path below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot read: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Opening a folder for reading succeeds, so it has to be caught here.
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "too large (" + std::to_string(st.st_size) + " bytes; at most " + std::to_string(maxBytes) + ")";
    return std::nullopt;
  }
  std::string text;
  // Reserved only after the size check, so the allocation is bounded by maxBytes. It is just a
  // hint: the loop reads to the real end.
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal arrived before any data was read; nothing is lost by trying again.
      if (errno == EINTR) continue;
      error = std::string("cannot read: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    // A file growing while it is read is held to the same limit.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = "too large (more than " + std::to_string(maxBytes) + " bytes)";
      return std::nullopt;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  return text;
}

// `size` is the full length at the time of the check, while `bytes` holds at most `count` of it:
// with count 16, a 10-byte file gives 10 bytes.
std::optional<FileStart> ReadFileStart(const std::filesystem::path& file, std::size_t count) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileStart out;
  out.size = static_cast<std::uint64_t>(st.st_size);
  out.bytes.resize(std::min<std::uint64_t>(count, out.size));
  std::size_t done = 0;
  while (done < out.bytes.size()) {
    const ssize_t n = ::read(fd, out.bytes.data() + done, out.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // shorter than it was a moment ago
    done += static_cast<std::size_t>(n);
  }
  // Drops the unread tail if the file ended early, so `bytes` holds only data really read.
  out.bytes.resize(done);
  return out;
}

// Opening truncates an existing file, so after a later failure it may hold only part of `bytes`.
bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too; otherwise the loop could spin without progress.
    if (n <= 0) {
      // The text is taken before close, which may change errno.
      error = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // A full disk may only show when the data reaches it.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    // EINVAL and EROFS do not come here: fsync reports them for targets that cannot be synced.
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // Close can still report a delayed write error, so its result decides success as well.
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace gyre
