/*
 * Runs jobs in child processes through ForkedBatch and checks what comes back: the returned
 * string, or a description of how the child ended, filed under the launch index. The parameterised
 * tests repeat this with a constructor argument of 1 and of 3. Since children are a resource of
 * the whole process, tests finish by asking the system whether one is still unreaped, so a leak in
 * one test would also show in later ones.
 */
#include "platform/process/forked_batch.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gyre {
namespace {

// No child of this process is left to reap: every one launched has been waited for.
bool NoChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

class ForkedBatchTest : public ::testing::TestWithParam<int> {};

TEST_P(ForkedBatchTest, JobsStartFromTheParentsStateAndComeBackInLaunchOrder) {
  ForkedBatch batch(GetParam());
  int counter = 0;
  for (int i = 0; i < 7; ++i) {
    counter += 10;
    // The child sees the counter as it stood at its launch; what it changes stays its own.
    batch.Launch([&counter, i] {
      // Traced for i = 2: the parent has reached 30, the child makes its own copy 32 and returns
      // "32", and the parent stays at 30. After seven launches the parent holds 70, with none of
      // the children's additions.
      counter += i;
      return std::to_string(counter);
    });
  }
  const std::vector<ForkedJobResult> results = batch.WaitAll();
  ASSERT_EQ(results.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(results[static_cast<size_t>(i)].ok) << results[static_cast<size_t>(i)].failure;
    EXPECT_EQ(results[static_cast<size_t>(i)].output, std::to_string(10 * (i + 1) + i));
  }
  EXPECT_EQ(counter, 70);
  EXPECT_TRUE(NoChildLeft());
}

TEST_P(ForkedBatchTest, OutputLargerThanAPipeHoldsArrivesWhole) {
  ForkedBatch batch(GetParam());
  // Three MiB is far beyond a pipe's usual capacity, so a child writing to one blocks until the
  // parent reads. Waiting for the child's exit before reading would never end.
  for (char c : {'a', 'b', 'c'}) batch.Launch([c] { return std::string(3 << 20, c) + "end"; });
  for (size_t i = 0; i < 3; ++i) {
    const ForkedJobResult r = batch.Wait(i);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.output.size(), (3u << 20) + 3);
    EXPECT_EQ(r.output.front(), static_cast<char>('a' + i));
    EXPECT_EQ(r.output.substr(r.output.size() - 3), "end");
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST_P(ForkedBatchTest, AJobThatCrashesExitsOrThrowsFailsAloneAndSaysHow) {
  ForkedBatch batch(GetParam());
  struct Case {
    std::function<std::string()> job;
    bool ok;
    std::string failure;
  };
  // Failing jobs stand between good ones to show that a failure stays with its own index. The last
  // job returns an empty string and still counts as ok, so empty output must not be taken as a
  // failure.
  const std::vector<Case> cases = {
      {[] { return std::string("first"); }, true, ""},
      {[]() -> std::string {
         ::raise(SIGKILL);
         // Not reached, as SIGKILL cannot be caught or ignored; the line only gives the lambda its
         // result.
         return "never";
       },
       false, "killed by signal 9"},
      {[]() -> std::string { ::_exit(3); }, false, "exited with status 3"},
      {[]() -> std::string { throw std::runtime_error("no"); }, false, "the job threw an exception"},
      {[] { return std::string(); }, true, ""},
  };
  for (const Case& c : cases) batch.Launch(c.job);
  const std::vector<ForkedJobResult> results = batch.WaitAll();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].ok, cases[i].ok);
    // Only the beginning is compared, so a message may carry more detail after the expected words.
    EXPECT_EQ(results[i].failure.substr(0, cases[i].failure.size()), cases[i].failure);
    if (!cases[i].ok) {
      EXPECT_TRUE(results[i].output.empty());
    }
  }
  EXPECT_EQ(results[0].output, "first");
  EXPECT_TRUE(NoChildLeft());
}

INSTANTIATE_TEST_SUITE_P(OneOrSeveralAtOnce, ForkedBatchTest, ::testing::Values(1, 3));

TEST(ForkedBatch, DoneTellsWithoutWaitingAndTheBatchReapsWhatIsLeft) {
  // The pipe must exist before the launch, so that the child inherits its read end.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    ForkedBatch batch(2);
    // The job waits for a byte from the parent, so it cannot have ended before the parent says.
    batch.Launch([&] {
      char c = 0;
      // A signal can interrupt the read before a byte arrives; going on then would return the
      // initial zero instead of "x".
      while (::read(fds[0], &c, 1) < 0 && errno == EINTR) {
      }
      return std::string(1, c);
    });
    EXPECT_FALSE(batch.Done(0));
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    EXPECT_EQ(batch.Wait(0).output, "x");
    EXPECT_TRUE(batch.Done(0));
    // Nobody waits for this second job. The batch goes out of scope just after, and its destructor
    // has to reap the child for the check below to hold.
    batch.Launch([] { return std::string("left"); });
  }
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_TRUE(NoChildLeft());
}

TEST(ForkedBatch, ChildrensCpuCountsOnceTheyAreWaitedFor) {
  const double before = ProcessTreeCpuSeconds();
  ForkedBatch batch(1);
  batch.Launch([] {
    // Busy on the CPU (not asleep) for a tenth of a second of its own CPU time.
    const double start = ProcessTreeCpuSeconds();
    // Being volatile, the counter must really be loaded and stored on each turn, which keeps the
    // child working.
    volatile unsigned spin = 0;
    while (ProcessTreeCpuSeconds() - start < 0.1) spin = spin + 1;
    return std::string();
  });
  ASSERT_TRUE(batch.Wait(0).ok);
  // The child burns at least 0.1 s; the bound sits slightly lower to leave room for coarse CPU
  // accounting.
  EXPECT_GE(ProcessTreeCpuSeconds() - before, 0.09);
}

}  // namespace
}  // namespace gyre
