// The pool runs every task of a job exactly once and returns only when all are done, job after
// job in quick succession, whatever the number of threads: a late thread must never take a task
// of the next job for one of the last, nor run one twice.
#include "core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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

}  // namespace
}  // namespace vortalis
