#include "tools/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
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

OutputFile::OutputFile(OutputFile&& other) noexcept {
  *this = std::move(other);
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    stream_ = std::exchange(other.stream_, nullptr);
    written_ = other.written_;
    committed_ = other.committed_;
    other.temporary_.clear();
  }
  return *this;
}

OutputFile::~OutputFile() {
  Discard();
}

void OutputFile::Discard() {
  if (stream_) std::fclose(std::exchange(stream_, nullptr));
  if (!committed_ && !temporary_.empty()) {
    const StopSignalsHeld held;
    ::unlink(temporary_.c_str());
    UntrackTemporary(temporary_);
  }
  temporary_.clear();
}

bool CanReplace(const std::string& path, std::string& error) {
  ReplaceTarget target;
  return FindReplaceTarget(path, target, error);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
  Discard();
  path_ = path;
  committed_ = false;
  written_ = 0;
  if (!FindReplaceTarget(path, target_, error)) return false;
  const StopSignalsHeld held;  // a stop between making the file and noting it would leave it behind
  const int fd = CreateTemporaryBeside(target_, temporary_);
  if (fd < 0) {
    error = "cannot be created: " + SystemReason(errno);
    temporary_.clear();
    return false;
  }
  TrackTemporary(temporary_);
  stream_ = fdopen(fd, "wb");
  if (!stream_) {
    error = "cannot be created: " + SystemReason(errno);
    ::close(fd);
    return false;
  }
  return true;
}

void OutputFile::Write(const void* data, std::size_t size) {
  if (!stream_ || size == 0) return;
  std::fwrite(data, 1, size, stream_);
  written_ += size;
}

void OutputFile::Write(std::string_view bytes) {
  Write(bytes.data(), bytes.size());
}

bool OutputFile::Finish(std::string& error) {
  if (!stream_) {
    error = "cannot be written: not open";
    return false;
  }
  bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
  int savedErrno = errno;
  if (ok && fsync(fileno(stream_)) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (std::fclose(std::exchange(stream_, nullptr)) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) error = "cannot be written: " + SystemReason(savedErrno ? savedErrno : EIO);
  return ok;
}

bool OutputFile::Commit(std::string& error) {
  std::string failedName;
  return CommitTogether(std::span<OutputFile>(this, 1), failedName, error);
}

bool CommitTogether(std::span<OutputFile> files, std::string& failedName, std::string& error) {
  const StopSignalsHeld held;  // a stop half-way would leave some files replaced and some not

  for (OutputFile& file : files) {
    failedName = file.path_;
    if (file.stream_ || file.temporary_.empty()) {
      error = "cannot be put in place: not finished";
      return false;
    }
    ReplaceTarget now;
    if (!FindReplaceTarget(file.path_, now, error)) return false;
  }

  std::vector<Placed> placed(files.size());
  std::size_t done = 0;
  for (; done < files.size(); ++done) {
    OutputFile& file = files[done];
    Placed& step = placed[done];
    const std::string& path = file.target_.path;
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 &&
        !LinkUnderNewName(path, file.target_.folder, kTemporaryPrefix, 6, step.aside)) {
      // A file system without hard links: the old file is renamed away instead.
      const bool noLinks = errno == EPERM || errno == EXDEV || errno == EMLINK ||
                           errno == ENOTSUP || errno == EOPNOTSUPP;
      step.movedAside = noLinks && ::rename(path.c_str(), step.aside.c_str()) == 0;
      if (!step.movedAside) {
        step.aside.clear();
        break;
      }
    }
    if (::rename(file.temporary_.c_str(), path.c_str()) != 0) {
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
      if (!Undo(files[i].target_.path, placed[i])) {
        error += "; the earlier " + files[i].path_ + " is kept as " + placed[i].aside;
      }
      // Its temporary file is gone into the name it left again.
      UntrackTemporary(files[i].temporary_);
      files[i].temporary_.clear();
    }
    return false;
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!placed[i].aside.empty()) ::unlink(placed[i].aside.c_str());
    UntrackTemporary(files[i].temporary_);
    files[i].temporary_.clear();
    files[i].committed_ = true;
  }
  return true;
}

}  // namespace vortalis
