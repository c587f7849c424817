/*
 * Runs jobs in forked children and carries each returned string back over a pipe. Launch forks and
 * records the child's pid and the pipe's read end; Pump polls those ends, appends what arrives
 * and, at end of file, has Finish reap the child and settle its result. Launch, Done, Wait and the
 * destructor all make progress through Pump, so waiting for one job also drains the others and
 * keeps them from blocking on a full pipe.
 */
#include "platform/process/forked_batch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace gyre {

namespace {

// Exit statuses of a child whose job did not hand its string over.
constexpr int kJobThrew = 120, kWriteFailed = 121;

// A write to a pipe may take only part of the bytes, so the loop resumes at `done` until all are
// handed over.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string Describe(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* name = ::strsignal(sig);
    return "killed by signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : std::string());
  }
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    if (code == kJobThrew) return "the job threw an exception";
    if (code == kWriteFailed) return "the job's result could not be written";
    return "exited with status " + std::to_string(code);
  }
  return "ended with status " + std::to_string(status);
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

}  // namespace

ForkedBatch::ForkedBatch(int maxChildren) : maxChildren_(std::max(1, maxChildren)) {}

ForkedBatch::~ForkedBatch() {
  // Draining the pipes lets a child blocked on a full pipe finish, so every one can be reaped.
  while (Running() > 0) Pump(-1);
}

size_t ForkedBatch::Running() const {
  return static_cast<size_t>(std::count_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.ended; }));
}

size_t ForkedBatch::Launch(std::function<std::string()> job) {
  while (Running() >= static_cast<size_t>(maxChildren_)) Pump(-1);
  const size_t index = jobs_.size();
  // The slot is added before anything can fail, so a failed launch still has an index, already
  // ended, whose result tells why.
  Job& slot = jobs_.emplace_back();
  auto fail = [&](const char* what) {
    slot.ended = true;
    slot.result.failure = std::string(what) + ": " + std::strerror(errno);
    return index;
  };
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return fail("could not make a pipe");
  // Output the parent has not written yet would otherwise be written again by the child.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    // close may overwrite errno, which `fail` turns into the message.
    const int error = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    errno = error;
    return fail("could not fork");
  }
  if (pid == 0) {
    ::close(fds[0]);
    // The fork copied the read ends of earlier jobs too; the child drops its copies, as only the
    // parent reads them. This job's own slot still holds -1 here.
    for (const Job& other : jobs_)
      if (other.fd >= 0) ::close(other.fd);
    int status = 0;
    try {
      if (!WriteAll(fds[1], job())) status = kWriteFailed;
    } catch (...) {
      status = kJobThrew;
    }
    // _exit does not flush stdio, so buffered output the job printed would be lost without this.
    std::fflush(nullptr);
    // No destructors, no exit handlers: they belong to the parent's copy of this state.
    ::_exit(status);
  }
  ::close(fds[1]);
  // The parent's write end had to be closed first: while it stayed open, the pipe would never
  // reach end of file and Pump would never finish this job.
  slot.pid = pid;
  slot.fd = fds[0];
  return index;
}

void ForkedBatch::Pump(int timeoutMs) {
  std::vector<pollfd> polled;
  std::vector<size_t> owners;
  for (size_t i = 0; i < jobs_.size(); ++i)
    if (!jobs_[i].ended && jobs_[i].fd >= 0) {
      polled.push_back({jobs_[i].fd, POLLIN, 0});
      owners.push_back(i);
    }
  if (polled.empty()) return;
  const int ready = ::poll(polled.data(), polled.size(), timeoutMs);
  if (ready <= 0) return;  // a timeout, or a signal (EINTR): the caller asks again
  char buffer[1 << 16];
  for (size_t k = 0; k < polled.size(); ++k) {
    // A child that ends without writing may raise POLLHUP without POLLIN, so any event leads to a
    // read, which then returns 0.
    if (polled[k].revents == 0) continue;
    Job& job = jobs_[owners[k]];
    // One read per pipe and pass: a string of 100000 bytes needs at least two.
    const ssize_t n = ::read(job.fd, buffer, sizeof buffer);
    if (n > 0) {
      job.result.output.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // The end of the pipe (or a broken one): the child has written all it will.
    ::close(job.fd);
    job.fd = -1;
    Finish(job);
  }
}

void ForkedBatch::Finish(Job& job) {
  int status = 0;
  pid_t reaped;
  do reaped = ::waitpid(job.pid, &status, 0);
  while (reaped < 0 && errno == EINTR);
  // Set even when waitpid fails, or the loops waiting for this job would never end.
  job.ended = true;
  if (reaped < 0) {
    job.result.failure = std::string("could not wait for the child: ") + std::strerror(errno);
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    job.result.ok = true;
    return;
  } else {
    job.result.failure = Describe(status);
  }
  // A failed job may have sent part of its string; output is kept only with `ok`.
  job.result.output.clear();
}

bool ForkedBatch::Done(size_t index) {
  if (index >= jobs_.size()) return false;
  Pump(0);
  return jobs_[index].ended;
}

ForkedJobResult ForkedBatch::Wait(size_t index) {
  if (index >= jobs_.size()) return {.failure = "no such job"};
  while (!jobs_[index].ended) Pump(-1);
  return std::exchange(jobs_[index].result, ForkedJobResult{});
}

std::vector<ForkedJobResult> ForkedBatch::WaitAll() {
  std::vector<ForkedJobResult> out;
  out.reserve(jobs_.size());
  for (size_t i = 0; i < jobs_.size(); ++i) out.push_back(Wait(i));
  return out;
}

double ProcessTreeCpuSeconds() {
  rusage self{}, children{};
  ::getrusage(RUSAGE_SELF, &self);
  ::getrusage(RUSAGE_CHILDREN, &children);
  return Seconds(self.ru_utime) + Seconds(self.ru_stime) + Seconds(children.ru_utime) + Seconds(children.ru_stime);
}

}  // namespace gyre
