// An output that appears under its name only when it is complete, and never destroys what was
// there: everything is written to a temporary file with a short name beside the file it will
// replace, which is renamed over that name at the very end. A symbolic link is written through
// to its target; a replaced file keeps its permissions; a read-only file, or another user's in a
// shared folder, is refused before anything is written. Several outputs can be put in place
// together, all or none. Temporary files are removed when the program is stopped by a signal.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/io/FileReplacement.h"

namespace vortalis {

// The tool's words for each step of a ReplacementFile, which removes the temporary file when it
// goes unless it was committed.
class OutputFile {
 public:
  // Creates the temporary file for `path`; on failure `error` says why.
  bool Open(const std::string& path, std::string& error);

  // Errors are remembered and reported by Finish.
  void Write(std::string_view bytes) { file_.Write(bytes.data(), bytes.size()); }
  void Write(const void* data, std::size_t size) { file_.Write(data, size); }
  std::uint64_t Written() const { return file_.Written(); }

  // Flushes the data to disk and closes the temporary file.
  bool Finish(std::string& error);
  // Puts the finished file in place under its name.
  bool Commit(std::string& error);

  const std::string& Name() const { return path_; }  // as it was asked for

 private:
  friend bool CommitTogether(std::span<OutputFile> files, std::string& failedName,
                             std::string& error);

  std::string path_;
  ReplacementFile file_;
};

// Whether an output could be written to path now: false, with why, for what Open would refuse.
bool CanReplace(const std::string& path, std::string& error);

// Puts every finished file in place, or none of them: every target is checked first, each file
// that is replaced is kept aside until all are in place, and when one cannot be put in place
// the others are put back as they were. Signals wait until it is over.
bool CommitTogether(std::span<OutputFile> files, std::string& failedName, std::string& error);

}  // namespace vortalis
