#include "core/io/StopSignals.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace vortalis {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

// Blocking the signals holds them back on this thread only; a stop sent to the process may come
// to another one, which finds the count and leaves the signal for the holder to raise.
std::atomic<int> holders{0};
std::atomic<int> waiting{0};

// Never freed, so it outlives everything that might add to it.
std::vector<std::string>& Temporaries() {
  static auto* names = new std::vector<std::string>;
  return *names;
}

void RemoveTemporariesAndStop(int signal) {
  // Left for the holder before the holders are counted: a hold that ends in between finds it
  // then, and one that ended before leaves the count at 0 here.
  waiting.store(signal);
  if (holders.load() > 0) return;
  for (const std::string& name : Temporaries()) ::unlink(name.c_str());
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // arrives as this handler returns, and ends the program as it would have
}

}  // namespace

StopSignalsHeld::StopSignalsHeld() {
  const sigset_t set = StopSignals();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
  ++holders;
}

StopSignalsHeld::~StopSignalsHeld() {
  const bool last = --holders == 0;
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);  // one held back here arrives now
  if (last) {
    if (const int signal = waiting.exchange(0)) ::raise(signal);
  }
}

void TrackTemporary(const std::string& path) {
  Temporaries().push_back(path);
}

void UntrackTemporary(const std::string& path) {
  std::vector<std::string>& names = Temporaries();
  const auto found = std::find(names.rbegin(), names.rend(), path);
  if (found != names.rend()) names.erase(std::next(found).base());
}

void RemoveTemporariesOnSignals() {
  // Made now, not in the handler: a signal that comes while this thread allocates would find the
  // allocator's lock held, and the program would hang rather than end.
  Temporaries();
  struct sigaction action {};
  action.sa_handler = RemoveTemporariesAndStop;
  action.sa_mask = StopSignals();
  for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

}  // namespace vortalis
