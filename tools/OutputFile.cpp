#include "tools/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <vector>

#include "core/io/StopSignals.h"

namespace vortalis {

namespace {

// How one file of a commit went, so that it can be undone.
struct Placed {
  std::string aside;        // the old file under another name, when there was one
  bool movedAside = false;  // the old file was renamed away rather than linked
  bool replaced = false;
};

// Puts the old file back, or removes the new one where there was none. False if the old file
// could not be put back; it is then still under `aside`.
bool Undo(const std::string& path, const Placed& placed) {
  if (!placed.aside.empty()) return ::rename(placed.aside.c_str(), path.c_str()) == 0;
  if (placed.replaced) ::unlink(path.c_str());
  return true;
}

}  // namespace

bool CanReplace(const std::string& path, std::string& error) {
  ReplaceTarget target;
  return FindReplaceTarget(path, target, error);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
  file_.Discard();
  path_ = path;
  ReplaceTarget target;
  if (!FindReplaceTarget(path, target, error)) return false;
  if (!file_.Create(target)) {
    error = "cannot be created: " + SystemReason(errno);
    return false;
  }
  return true;
}

bool OutputFile::Finish(std::string& error) {
  if (!file_.IsOpen()) {
    error = "cannot be written: not open";
    return false;
  }
  if (file_.Finish()) return true;
  error = "cannot be written: " + SystemReason(errno);
  return false;
}

bool OutputFile::Commit(std::string& error) {
  std::string failedName;
  return CommitTogether(std::span<OutputFile>(this, 1), failedName, error);
}

bool CommitTogether(std::span<OutputFile> files, std::string& failedName, std::string& error) {
  const StopSignalsHeld held;  // a stop half-way would leave some files replaced and some not

  for (OutputFile& file : files) {
    failedName = file.path_;
    if (!file.file_.IsFinished()) {
      error = "cannot be put in place: not finished";
      return false;
    }
    ReplaceTarget now;
    if (!FindReplaceTarget(file.path_, now, error)) return false;
  }

  std::vector<Placed> placed(files.size());
  std::size_t done = 0;
  for (; done < files.size(); ++done) {
    ReplacementFile& file = files[done].file_;
    Placed& step = placed[done];
    const std::string& path = file.Target().path;
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 &&
        !LinkUnderNewName(path, file.Target().folder, kTemporaryPrefix, 6, step.aside)) {
      // A file system without hard links: the old file is renamed away instead.
      const bool noLinks = errno == EPERM || errno == EXDEV || errno == EMLINK ||
                           errno == ENOTSUP || errno == EOPNOTSUPP;
      step.movedAside = noLinks && ::rename(path.c_str(), step.aside.c_str()) == 0;
      // A folder cannot be linked either: one that took the name since the check goes back.
      struct stat moved {};
      if (step.movedAside &&
          (::lstat(step.aside.c_str(), &moved) != 0 || !S_ISREG(moved.st_mode))) {
        ::rename(step.aside.c_str(), path.c_str());
        step.movedAside = false;
        errno = S_ISDIR(moved.st_mode) ? EISDIR : EINVAL;
      }
      if (!step.movedAside) {
        step.aside.clear();
        break;
      }
    }
    if (!file.Rename()) {
      const int why = errno;
      if (step.movedAside) ::rename(step.aside.c_str(), path.c_str());
      if (!step.movedAside && !step.aside.empty()) ::unlink(step.aside.c_str());
      errno = why;
      break;
    }
    step.replaced = true;
  }

  if (done < files.size()) {
    failedName = files[done].path_;
    error = "cannot be put in place: " + SystemReason(errno);
    for (std::size_t i = done; i-- > 0;) {
      if (!Undo(files[i].file_.Target().path, placed[i])) {
        error += "; the earlier " + files[i].path_ + " is kept as " + placed[i].aside;
      }
    }
    return false;
  }

  std::set<std::string> folders;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!placed[i].aside.empty()) ::unlink(placed[i].aside.c_str());
    folders.insert(files[i].file_.Target().folder);
  }
  for (const std::string& folder : folders) SyncFolder(folder);
  return true;
}

}  // namespace vortalis
