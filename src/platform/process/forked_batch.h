#pragma once
// Jobs run in forked child processes: a fork is an exact copy of the caller's state at that
// moment, so a job starts from wherever the caller stands (a level played up to some frame) and
// whatever it does stays in its own process. Each job returns a byte string, which its child
// writes to a pipe before ending; the parent collects the strings in launch order. A child that
// crashes or ends without finishing its job gives a failed job, never a hang. Every child is
// reaped before the batch is gone. POSIX only. A child holds only the thread that launched it:
// launch where no other thread may hold a lock the job needs (a headless run has no other).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gyre {

struct ForkedJobResult {
  bool ok = false;
  /// What the job returned (only when `ok`).
  std::string output;
  /// Why the job failed ("killed by signal 11", "exited with status 3", "could not fork: …").
  std::string failure;
};

class ForkedBatch {
 public:
  /// At most `maxChildren` jobs (at least one) run at once; a launch past that waits for one to end.
  explicit ForkedBatch(int maxChildren);
  /// Waits for the children still running (their results are dropped).
  ~ForkedBatch();
  ForkedBatch(const ForkedBatch&) = delete;
  ForkedBatch& operator=(const ForkedBatch&) = delete;

  /// Runs `job` in a child forked now (once a place is free) and returns the job's index: the
  /// first launch is 0. The job must not return into the caller's code: its string goes to the
  /// parent and its process ends without running destructors or exit handlers.
  size_t Launch(std::function<std::string()> job);
  /// True once job `index` has ended (does not wait).
  bool Done(size_t index);
  /// Waits for job `index` and hands over its result (once: a second call gives an empty failure).
  ForkedJobResult Wait(size_t index);
  /// Waits for every job launched and hands over their results in launch order.
  std::vector<ForkedJobResult> WaitAll();

 private:
  struct Job {
    int pid = -1;
    int fd = -1;  // read end of the job's pipe; -1 once read to its end
    bool ended = false;
    ForkedJobResult result;
  };
  /// Reads what the running children have written, for up to `timeoutMs` (−1: until one ends);
  /// reaps the children whose pipe closed.
  void Pump(int timeoutMs);
  void Finish(Job& job);
  size_t Running() const;

  int maxChildren_;
  std::vector<Job> jobs_;
};

/// CPU seconds (user and system) of this process and of its children that have ended and been
/// waited for, theirs included: the work of a search whose tries ran in forked children.
double ProcessTreeCpuSeconds();

}  // namespace gyre
