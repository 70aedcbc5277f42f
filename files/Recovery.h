// Recovery: every running copy keeps its unsaved design in a recovery file of its own after each
// change, so a crash or a killed process loses nothing. A clean exit removes that copy's file;
// a later start offers back the files whose copy no longer runs, and never touches another's.
#pragma once

#include <string>

#include "files/RecoveryFile.h"

namespace vortalis {

struct App;

inline constexpr const char* kRecoveryQuestion =
    "Vortalis did not close properly last time. Recover the unsaved design? No discards it for "
    "good.";

inline constexpr const char* kRecoveryFailingText =
    "Unsaved changes cannot be kept for recovery now, so a crash would lose them. Save the "
    "design to keep it.";

struct RecoveryJournal {
  LockedFile file;           // this copy's own recovery file, once there is something unsaved
  std::string lastWritten;   // what it holds now, so an unchanged design is not written again
  bool toldFailing = false;  // the user knows it cannot be written; told again after it could,
                             // or after a save
};

// Writes the design with its names when it has unsaved changes (and differs from what the file
// holds); removes this copy's file once nothing is unsaved. A write that fails is told once,
// with the folder and the reason, and tried again at the next change.
void UpdateRecovery(App& app);

// A clean exit: this copy's file goes, and only that one.
void RemoveRecovery(App& app);

// At start-up without a design named: each orphan in turn, newest first. Yes brings that design
// back as unsaved, with its names, and ends the offers; No removes it; the question closed
// without an answer keeps it for the next start and ends the offers. True when one came back.
bool OfferRecovery(App& app);

// At start-up with a design named, at path: the orphans of that same file in turn, newest
// first. Yes brings the recovered text back as unsaved changes of that file; No removes that
// orphan; no answer keeps it and ends the offers. True when one came back; the file is then not
// read from disk. Other orphans stay.
bool OfferRecoveryOf(App& app, const std::string& path);

}  // namespace vortalis
