// A few threads that share out the numbered tasks of one job at a time. The caller works on the
// job too and returns only once every task is done, so a drawing command still runs to its end
// before the next event; only its speed changes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vortalis {

class WorkerPool {
 public:
  // `threads` in all, the caller's included, or fewer when the system will not make more; 1 runs
  // every task on the caller.
  explicit WorkerPool(int threads);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Runs task(i) once for every i in 0..count-1, in no particular order and on any thread, and
  // returns when all are done. Tasks must not call Run themselves. Allocates nothing. If tasks
  // throw, the others still run and the first exception is thrown here once all are done.
  template <typename Task>
  void Run(int count, Task&& task) {
    using Body = std::remove_reference_t<Task>;
    RunErased(count, const_cast<void*>(static_cast<const void*>(&task)),
              [](void* body, int index) { (*static_cast<Body*>(body))(index); });
  }

  // One pool for the whole program, as many threads as the process may run on at once.
  static WorkerPool& Shared();

 private:
  using Call = void (*)(void*, int);

  void RunErased(int count, void* body, Call call);
  void WorkerLoop();
  // Takes and runs tasks of job `job` until none is left; false if the job had already ended.
  void TakeTasks(std::uint32_t job);

  // The job in one word: its number in the high half, then its count of tasks and the next task
  // to take, 16 bits each. A task is taken by raising the last while the word still names the
  // job, so a thread that wakes late can never take a task of the next job for one of the last.
  std::atomic<std::uint64_t> claim_{0};
  static constexpr int kMostTasks = 0xFFFF;
  std::atomic<std::uint32_t> jobNumber_{0};  // raised, under sleepLock_, to wake the workers
  std::atomic<int> unfinished_{0};
  bool stopping_ = false;  // under sleepLock_
  std::atomic<int> taskCount_{0};
  std::atomic<void*> body_{nullptr};
  std::atomic<Call> call_{nullptr};
  std::mutex oneJobAtATime_;
  // Sleeping goes through a lock and condition variables, whose wake-ups cannot be lost.
  std::mutex sleepLock_;
  std::condition_variable jobPosted_, jobDone_;
  std::mutex failureLock_;
  std::exception_ptr failure_;  // the first exception a task of the job threw
  std::vector<std::jthread> workers_;
};

}  // namespace vortalis
