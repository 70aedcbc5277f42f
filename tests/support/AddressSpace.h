// How much address space the test process holds, for tests that run a step under a limit on it
// just above what is in use.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <new>
#include <string>

namespace vortalis {

inline rlim_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string key;
  rlim_t kilobytes = 0;
  while (status >> key) {
    if (key == "VmSize:") {
      status >> kilobytes;
      break;
    }
  }
  return kilobytes * 1024;
}

// Runs step with the address space limited to what is in use plus `spare` bytes, and the limit
// lifted again however the step ends. True when memory ran out and std::bad_alloc escaped the
// step: in the program that would be its end. False also when the limit could not be set, which
// the caller's checks of what the step did then show.
template <typename Step>
bool RanOutOfMemory(rlim_t spare, Step&& step) {
  rlimit unlimited{};
  if (getrlimit(RLIMIT_AS, &unlimited) != 0) return false;
  const rlimit tight{AddressSpaceInUse() + spare, unlimited.rlim_max};
  if (setrlimit(RLIMIT_AS, &tight) != 0) return false;
  bool ranOut = false;
  try {
    step();
  } catch (const std::bad_alloc&) {
    ranOut = true;
  }
  setrlimit(RLIMIT_AS, &unlimited);
  return ranOut;
}

}  // namespace vortalis
