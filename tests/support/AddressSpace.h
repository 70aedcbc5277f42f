// How much address space the test process holds, for tests that run a step under a limit on it
// just above what is in use.
#pragma once

#include <sys/resource.h>

#include <fstream>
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

}  // namespace vortalis
