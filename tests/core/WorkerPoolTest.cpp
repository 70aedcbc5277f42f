// The pool runs every task of a job exactly once and returns only when all are done, job after
// job in quick succession, whatever the number of threads: a late thread must never take a task
// of the next job for one of the last, nor run one twice.
#include "core/WorkerPool.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/AddressSpace.h"

namespace vortalis {
namespace {

TEST(WorkerPool, RunsEveryTaskOnceJobAfterJob) {
  for (const int threads : {1, 2, 3, 8, 16}) {
    SCOPED_TRACE(threads);
    WorkerPool pool(threads);
    EXPECT_EQ(pool.Threads(), threads);
    std::vector<std::atomic<int>> runs(64);
    int wrong = 0;
    for (int job = 0; job < 20000 && wrong == 0; ++job) {
      const int count = 2 + job % 62;
      for (int i = 0; i < count; ++i) runs[i] = 0;
      pool.Run(count, [&](int task) { runs[task].fetch_add(1, std::memory_order_relaxed); });
      // Every task has run, once, by the time Run returns; none beyond the count.
      for (int i = 0; i < count; ++i) wrong += runs[i] != 1;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(WorkerPool, SharesTheTasksOutAndCountsBeyondOneJobsReach) {
  WorkerPool pool(4);
  // Tasks that wait for each other can only finish if several threads take them at once.
  std::atomic<int> started{0};
  pool.Run(4, [&](int) {
    started.fetch_add(1);
    while (started.load() < 4) std::this_thread::yield();
  });
  EXPECT_EQ(started.load(), 4);

  const int many = 200000;
  std::vector<std::atomic<int>> runs(many);
  pool.Run(many, [&](int task) { runs[task].fetch_add(1, std::memory_order_relaxed); });
  int wrong = 0;
  for (const auto& r : runs) wrong += r != 1;
  EXPECT_EQ(wrong, 0);
}

// A task that throws: the job's other tasks still run, once each, and the exception reaches the
// caller only when all are done, so nothing runs on after the caller's frame is gone; the pool
// then takes the next job as ever.
TEST(WorkerPool, AnExceptionOfATaskReachesTheCallerOnceTheJobIsDone) {
  WorkerPool pool(6);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::atomic<int>> runs(200);
    EXPECT_THROW(pool.Run(200,
                          [&](int i) {
                            runs[i].fetch_add(1);
                            if (i % 50 == 7) throw std::bad_alloc();
                          }),
                 std::bad_alloc);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(runs[i].load(), 1) << "task " << i;
    std::atomic<int> ran{0};
    pool.Run(64, [&](int) { ran.fetch_add(1); });
    ASSERT_EQ(ran.load(), 64);
  }
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers reserve terabytes of address space
// Under a limit on memory the system makes only some of the threads asked for (each wants its
// own stack: 4 MB leave room for a few at most); the pool is then smaller, and still runs every
// task once.
TEST(WorkerPool, ThreadsTheSystemWillNotMakeLeaveThePoolSmaller) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
  const rlim_t inUse = AddressSpaceInUse();
  ASSERT_GT(inUse, 0u);
  const rlimit tight{inUse + (rlim_t{4} << 20), before.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  auto pool = std::make_unique<WorkerPool>(64);
  const int threads = pool->Threads();
  ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);

  EXPECT_GE(threads, 1);
  EXPECT_LT(threads, 64);
  std::vector<std::atomic<int>> runs(100);
  pool->Run(100, [&](int i) { runs[i].fetch_add(1); });
  for (int i = 0; i < 100; ++i) EXPECT_EQ(runs[i].load(), 1) << "task " << i;
}
#endif

}  // namespace

// A signal sent to the process must reach the thread that made the pool, never a worker, so
// that what that thread holds back stays held back. Were a worker open to it, the kernel would
// wake that worker to take it at once; held back everywhere, it stays pending until asked for.
TEST(WorkerPool, WorkersLeaveProcessSignalsToTheProgramsThreads) {
  static std::atomic<int> handled{0};
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = [](int) { handled.fetch_add(1); };
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

  WorkerPool pool(6);
  std::atomic<int> ran{0};
  pool.Run(12, [&](int) { ran.fetch_add(1); });  // the workers are up and have worked

  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGUSR1);
  sigset_t before;
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &held, &before), 0);
  ASSERT_EQ(::kill(::getpid(), SIGUSR1), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time for a worker to take it
  const int handledMeanwhile = handled.load();
  const timespec wait{2, 0};
  const int taken = sigtimedwait(&held, nullptr, &wait);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_EQ(taken, SIGUSR1) << "a worker took the signal";
  EXPECT_EQ(handledMeanwhile, 0) << "a worker took the signal";
  EXPECT_EQ(handled.load(), 0);
  EXPECT_EQ(ran.load(), 12);
}

}  // namespace vortalis
