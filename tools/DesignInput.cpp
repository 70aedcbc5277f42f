/*
 * Loads a design in two steps, the whole file into memory and then its text into the store, and
 * words the failure of either step for the user.
 */
#include "tools/DesignInput.h"

#include "core/format/DesignText.h"
#include "core/io/WholeFile.h"

namespace vortalis {

namespace {

// The tool's own words for a file it does not read.
std::string RefusalText(ReadRefusal refusal, const std::string& systemReason) {
  switch (refusal) {
    case ReadRefusal::CannotOpen:
      return "cannot be opened: " + systemReason;
    case ReadRefusal::Folder:
      return "is a folder, not a design file";
    case ReadRefusal::NotAFile:
      return "is not a regular file";
    case ReadRefusal::TooLarge:
      // The shift turns bytes into whole MiB, rounding down: 1048576 >> 20 is 1.
      return "is larger than " + std::to_string(kMaxDesignFileBytes >> 20) +
             " MiB, too large for a design file";
    default:
      return "cannot be read: " + systemReason;
  }
}

}  // namespace

bool LoadDesign(const std::string& path, DesignStore& store, std::string& error,
                std::string& notice) {
  std::string text, systemReason;
  ReadRefusal refusal;
  if (!ReadWholeFile(path, text, refusal, systemReason)) {
    error = RefusalText(refusal, systemReason);
    return false;
  }

  const DesignReadResult result = ReadDesignText(text, store);
  if (!result.ok) {
    error = ReadFailureText(result);
    return false;
  }
  // A misfit line does not fail the load. Only this branch writes `notice`; otherwise it keeps
  // what the caller passed in.
  if (result.misfitLine > 0) {
    notice = MisfitHeaderNotice(result.misfitLine);
  }
  return true;
}

}  // namespace vortalis
