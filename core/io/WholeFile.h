// Moving a whole design file between disk and memory: a read that never blocks or reads without
// end, and a save that never destroys the file it replaces.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "core/format/DesignText.h"  // kMaxDesignFileBytes

namespace vortalis {

// What tells one state of a file from another: the same file, the same size, the same time of
// its last change.
struct FileState {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec changed{};
  bool operator==(const FileState& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

// The state of what path leads to; false when nothing is there.
bool StateOf(const std::string& path, FileState& state);

// The one name of the file path leads to, however path spells it (relative, through links);
// empty when nothing is there.
std::string CanonicalPath(const std::string& path);

// Why a file was not read.
enum class ReadRefusal { None, CannotOpen, Folder, NotAFile, TooLarge, CannotRead };

// Reads the regular file at path. False, at once, for anything else: a missing or unreadable
// file, a folder, a pipe, a device, or a file larger than limit; refusal then says which, and
// systemReason the system's words where it gave any (CannotOpen, CannotRead).
bool ReadWholeFile(const std::string& path, std::string& contents, ReadRefusal& refusal,
                   std::string& systemReason, std::size_t limit = kMaxDesignFileBytes);
// The same, with reason saying in a few words why the file was not read.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& reason,
                   std::size_t limit = kMaxDesignFileBytes);
inline bool ReadWholeFile(const std::string& path, std::string& contents,
                          std::size_t limit = kMaxDesignFileBytes) {
  std::string reason;
  return ReadWholeFile(path, contents, reason, limit);
}

// Writes text to a temporary file beside path and puts it in path's place only when all of it
// is written, so a failed save leaves the old file as it was. A symbolic link is written
// through; the file keeps its permissions. A read-only file, or another user's in a shared
// folder, is not replaced. In a folder the user may not write to, a file the user may write is
// written where it is, and put back as it was when that fails. False on any failure, with
// reason saying why in the system's words.
bool SaveWholeFile(const std::string& path, std::string_view text, std::string& reason);

}  // namespace vortalis
