// Replacing a file without ever destroying what was there: where a write to a name lands (its
// symbolic links followed), whether the file found there may be replaced, and a temporary file
// beside it that takes over its permissions, is synced and is renamed over it. Plain POSIX,
// shared by the program's saves and the command-line tool's outputs.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vortalis {

// How the names of temporary files begin: hidden, and the program's.
inline constexpr const char* kTemporaryPrefix = ".vortalis-";

struct ReplaceTarget {
  std::string path;    // the file written: the name asked for, its symbolic links followed
  std::string folder;  // the folder that holds it
  bool exists = false;
  mode_t mode = 0;  // for the new file: the old file's permissions, else what a new file gets
  uid_t owner = 0;  // the old file's owner and group, given back to the new one where allowed
  gid_t group = 0;
};

// Follows the symbolic links of path and looks at what its final name holds: nothing, or a
// regular file this user may replace. Otherwise false, with reason saying why ("is a folder",
// "is read-only", "belongs to another user in a shared folder", or the system's reason).
bool FindReplaceTarget(const std::string& path, ReplaceTarget& target, std::string& reason);

// A new file in folder with a short name of its own (kTemporaryPrefix and six characters), so that
// any name the file system accepts can be replaced. Given mode. Returns its descriptor and name,
// or -1 with errno set.
int CreateTemporaryIn(const std::string& folder, mode_t mode, std::string& temporary);

// The same beside target, with target's mode and, where the user may, its owner and group.
int CreateTemporaryBeside(const ReplaceTarget& target, std::string& temporary);

// Gives the file at path a second name of its own in folder: prefix and `letters` random
// letters and digits. link() never takes a name in use, so nothing there is replaced. False
// with errno set.
bool LinkUnderNewName(const std::string& path, const std::string& folder, const std::string& prefix,
                      int letters, std::string& name);

// Writes all of it, going on after interruptions and short writes. False with errno set.
bool WriteAll(int fd, const void* data, std::size_t size);

// Flushes the file to disk and closes it; the descriptor is closed in every case. False with
// errno set.
bool SyncAndClose(int fd);

// Flushes the names a folder holds to disk, so that a file renamed into it keeps its new name
// through a crash: a rename is on disk only once its folder is. Best effort: the rename is done
// by then, and a folder that cannot be opened or synced changes nothing about that.
void SyncFolder(const std::string& folder);

// A temporary file beside a target that takes the target's place once it is complete, the old
// file staying as it was until then. Written in pieces through a buffer of its own, so that a
// file of any size goes to disk as it is made; the first failure is kept and told by Finish.
// Until it has taken its place the temporary file is tracked for the stop signals, and it is
// removed when this goes.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  // Makes the temporary file beside target (CreateTemporaryBeside). False with errno set.
  bool Create(const ReplaceTarget& target);
  bool IsOpen() const { return fd_ >= 0; }
  void Write(const void* data, std::size_t size);
  std::uint64_t Written() const { return written_; }

  // Writes out what is buffered, flushes the file to disk and closes it. False with errno set to
  // the first failure since Create; the temporary file is then removed.
  bool Finish();
  bool IsFinished() const { return fd_ < 0 && !temporary_.empty(); }

  // Renames the finished file over the target, then syncs the folder. False with errno set; the
  // temporary file then stays until Discard.
  bool PutInPlace();
  // The rename alone, for callers that put several files in place and sync their folders once.
  bool Rename();

  // Closes and removes the temporary file unless it has taken its place.
  void Discard();

  const ReplaceTarget& Target() const { return target_; }

 private:
  void Flush();

  ReplaceTarget target_;
  std::string temporary_;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::uint64_t written_ = 0;
  int error_ = 0;  // the errno of the first failed write
};

// The system's text for an errno value, e.g. "No space left on device".
std::string SystemReason(int error);

}  // namespace vortalis
