// One recovery file: the unsaved design of one running copy of the program, the names it had and
// the design file it protects. The copy that keeps it holds an advisory lock (flock) on it while
// it runs, so that no other copy takes it for one left behind by a crash.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "core/DesignStore.h"

namespace vortalis {

struct RecoveryRecord {
  std::string protects;  // the design file it protects, as an absolute path; empty for none
  std::string loadPath = kUntitled, designTitle = kUntitled, savePath = kUntitled,
              saveTitle = kUntitled, loadTitle = kUntitled, loadDialogPath = kUntitled;
  std::string designText;
  // How many of the design's points are shown, when the rest were undone and Redo could bring
  // them back; empty when all are shown.
  std::string shownPoints;
};

std::string RecoveryText(const RecoveryRecord& record);

// False for a recovery file cut short. A file of the kind every copy once shared, a design text
// alone, reads as a design that protects no file and has no names.
bool ReadRecoveryText(std::string_view text, RecoveryRecord& record);

// $XDG_STATE_HOME/vortalis, else ~/.local/state/vortalis: a cache may be cleaned by tools.
std::string RecoveryFolder();

// Where the one recovery file of earlier versions was kept: $XDG_CACHE_HOME/vortalis/recovery.vtl,
// else ~/.cache/vortalis/recovery.vtl.
std::string OldRecoveryFilePath();

// An open recovery file whose lock this copy holds. Letting it go (or the end of the process,
// however it ends) releases the lock and leaves the file where it is.
class LockedFile {
 public:
  LockedFile() = default;
  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&& other) noexcept;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile();

  bool Held() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Puts text under this file's name, or the first time under a new name of its own in folder,
  // mode 0600. The text goes to a locked temporary file that is then renamed over the name, so
  // the name always holds a whole text and always a locked file. False when it cannot be done;
  // the file is then as it was.
  bool Replace(const std::string& folder, std::string_view text);

  // Removes the file and lets it go.
  void Remove();

  // Takes the file at path when no running copy holds it.
  static bool TakeIfFree(const std::string& path, LockedFile& file);

 private:
  void Close();

  int fd_ = -1;
  std::string path_;
};

// A recovery file no running copy holds.
struct Orphan {
  LockedFile file;  // held while start-up decides about it
  RecoveryRecord record;
  std::string text;  // the file as it was read
  std::timespec changed{};
  bool fromOldPlace = false;
};

// Every recovery file left by a copy that no longer runs, the newest first, including the one of
// the old place. Only the names at the start of each are read, so that any number of large files
// fit in memory; text and designText stay empty. Files that cannot be read, or whose names run
// on beyond what any names take, are left where they are; temporary files left by a write that
// was cut short are removed.
std::vector<Orphan> FindOrphans();

// Reads the whole of an orphan FindOrphans found, when it is offered: false when it can no
// longer be read. LetGoOfText gives the memory back once the orphan is not taken.
bool ReadWholeOrphan(Orphan& orphan);
void LetGoOfText(Orphan& orphan);

}  // namespace vortalis
