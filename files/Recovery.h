// The recovery file: the unsaved design kept in the user's cache folder after every change, so
// a crash or a killed process loses nothing. A clean exit removes it; start-up offers it back.
#pragma once

#include <string>

namespace vortalis {

struct App;

inline constexpr const char* kRecoveryQuestion =
    "Vortalis did not close properly last time. Recover the unsaved design?";

// $XDG_CACHE_HOME/vortalis/recovery.vtl, else ~/.cache/vortalis/recovery.vtl.
std::string RecoveryFilePath();

struct RecoveryJournal {
  std::string path = RecoveryFilePath();
  std::string lastWritten;  // what the file holds now, so unchanged designs are not written again
};

// Writes the design when it has unsaved changes (and differs from what the file holds); removes
// the file once nothing is unsaved.
void UpdateRecovery(App& app);

// A clean exit.
void RemoveRecovery(App& app);

// At start-up: when a recovery file is there, asks whether to recover it. Yes loads it as an
// unsaved, modified design and returns true; No removes it.
bool OfferRecovery(App& app);

}  // namespace vortalis
