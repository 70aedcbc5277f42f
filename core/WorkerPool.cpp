#include "core/WorkerPool.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <exception>
#include <system_error>

namespace vortalis {

namespace {

// Jobs often come in quick succession (the strokes are sorted into tiles, then the tiles are
// drawn), so a worker looks for the next one a little while before it sleeps.
constexpr int kSpinsBeforeSleep = 4000;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// The cores this process may run on (taskset narrows them), at most 64.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int cores = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, 64);
}

// Every signal but those a thread's own fault raises. Signals sent to the whole process are
// left to the threads the program made itself: a handler may rely on what the thread it
// interrupts holds back (the render tool holds its stop signals while it notes a new temporary
// file), and a worker knows nothing of that.
sigset_t SignalsWorkersLeave() {
  sigset_t set;
  sigfillset(&set);
  for (const int own : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) {
    sigdelset(&set, own);
  }
  return set;
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
  // A thread starts with its maker's signal mask, so the workers never take a signal even
  // before they run.
  const sigset_t left = SignalsWorkersLeave();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &left, &previous);
  // A thread that cannot be made (under a limit on memory or on processes) leaves the pool
  // smaller; the caller alone still does every job.
  try {
    for (int i = 1; i < threads; ++i) {
      workers_.emplace_back([this] { WorkerLoop(); });
    }
  } catch (const std::system_error&) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(sleepLock_);
    stopping_ = true;
  }
  jobPosted_.notify_all();
  workers_.clear();  // joins them
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(UsableCores());
  return pool;
}

void WorkerPool::TakeTasks(std::uint32_t job) {
  std::uint64_t claim = claim_.load(std::memory_order_acquire);
  for (;;) {
    if (static_cast<std::uint32_t>(claim >> 32) != job) return;
    const auto task = static_cast<std::uint32_t>(claim & 0xFFFF);
    if (task >= ((claim >> 16) & 0xFFFF)) return;
    if (!claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel)) continue;
    // The job cannot end before this task does, so its body is still the one published. What
    // a task throws (memory running out) waits for the caller, who rethrows it once the job is
    // done: the body lives in the caller's frame, which must outlast every task.
    try {
      call_.load(std::memory_order_relaxed)(body_.load(std::memory_order_relaxed),
                                            static_cast<int>(task));
    } catch (...) {
      std::lock_guard lock(failureLock_);
      if (!failure_) failure_ = std::current_exception();
    }
    if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard lock(sleepLock_);
      jobDone_.notify_all();
    }
    claim = claim_.load(std::memory_order_acquire);
  }
}

void WorkerPool::WorkerLoop() {
  std::uint32_t seen = 0;
  for (;;) {
    std::uint32_t job = jobNumber_.load(std::memory_order_acquire);
    for (int spin = 0; job == seen && spin < kSpinsBeforeSleep; ++spin) {
      Pause();
      job = jobNumber_.load(std::memory_order_acquire);
    }
    if (job == seen) {
      std::unique_lock lock(sleepLock_);
      jobPosted_.wait(
          lock, [&] { return stopping_ || jobNumber_.load(std::memory_order_acquire) != seen; });
      if (stopping_) return;
      job = jobNumber_.load(std::memory_order_acquire);
    }
    seen = job;
    TakeTasks(job);
  }
}

void WorkerPool::RunErased(int count, void* body, Call call) {
  if (count <= 0) return;
  if (workers_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) call(body, i);
    return;
  }
  if (count > kMostTasks) {
    // More tasks than a job counts: the body sees them as one numbering all the same.
    struct Offset {
      void* body;
      Call call;
      int first;
    };
    for (int first = 0; first < count; first += kMostTasks) {
      Offset offset{body, call, first};
      RunErased(std::min(kMostTasks, count - first), &offset, [](void* o, int index) {
        const Offset& part = *static_cast<Offset*>(o);
        part.call(part.body, part.first + index);
      });
    }
    return;
  }
  std::lock_guard lock(oneJobAtATime_);
  const std::uint32_t job = jobNumber_.load(std::memory_order_relaxed) + 1;
  body_.store(body, std::memory_order_relaxed);
  call_.store(call, std::memory_order_relaxed);
  unfinished_.store(count, std::memory_order_relaxed);
  claim_.store((static_cast<std::uint64_t>(job) << 32) | (static_cast<std::uint64_t>(count) << 16),
               std::memory_order_release);
  {
    std::lock_guard lock(sleepLock_);
    jobNumber_.store(job, std::memory_order_release);
  }
  jobPosted_.notify_all();
  TakeTasks(job);
  bool done = unfinished_.load(std::memory_order_acquire) == 0;
  for (int spin = 0; !done && spin < kSpinsBeforeSleep; ++spin) {
    Pause();
    done = unfinished_.load(std::memory_order_acquire) == 0;
  }
  if (!done) {
    std::unique_lock lock(sleepLock_);
    jobDone_.wait(lock, [&] { return unfinished_.load(std::memory_order_acquire) == 0; });
  }
  std::exception_ptr failure;
  {
    std::lock_guard lock(failureLock_);
    failure = std::exchange(failure_, nullptr);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vortalis
