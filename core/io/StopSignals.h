// The stop signals (SIGINT, SIGTERM, SIGHUP: Ctrl+C, a shutdown, a logout) and the temporary
// files that writes keep beside their targets until they take their place. Once
// RemoveTemporariesOnSignals has been called, a stop first removes every temporary file still
// tracked, then ends the program as the signal would have. While a StopSignalsHeld lives, a stop
// waits, on whichever thread it arrives, and comes once the last one goes: a file half made, or
// half rewritten where it lies, is never what a stop leaves.
#pragma once

#include <signal.h>

#include <string>

namespace vortalis {

class StopSignalsHeld {
 public:
  StopSignalsHeld();
  ~StopSignalsHeld();
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Both only while the stop signals are held, so that a stop never sees the list half changed.
void TrackTemporary(const std::string& path);
void UntrackTemporary(const std::string& path);

void RemoveTemporariesOnSignals();

}  // namespace vortalis
