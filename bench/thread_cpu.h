#pragma once
// CPU time of the calling thread: what a frame costs the engine's thread, whatever else the machine
// (or the GL driver's own threads) is doing meanwhile.
#include <time.h>

namespace gyre::bench {

inline double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace gyre::bench
