#include "core/io/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/io/FileReplacement.h"
#include "core/io/StopSignals.h"

namespace vortalis {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool StateOf(const std::string& path, FileState& state) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  state = {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  return true;
}

std::string CanonicalPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return {};
  std::string canonical(resolved);
  std::free(resolved);
  return canonical;
}

bool ReadWholeFile(const std::string& path, std::string& contents, ReadRefusal& refusal,
                   std::string& systemReason, std::size_t limit) {
  const auto refused = [&](ReadRefusal why, bool saysSystem = false) {
    refusal = why;
    systemReason = saysSystem ? std::strerror(errno) : "";
    return false;
  };
  // Non-blocking, so that opening a pipe with no writer returns at once; what was opened is then
  // checked on the open descriptor itself, so nothing can be swapped in between.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info;
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
    return refused(ReadRefusal::CannotOpen, true);
  }
  if (S_ISDIR(info.st_mode)) return refused(ReadRefusal::Folder);
  if (!S_ISREG(info.st_mode)) return refused(ReadRefusal::NotAFile);
  if (static_cast<std::size_t>(info.st_size) > limit) return refused(ReadRefusal::TooLarge);
  // A file that grows while it is read still stops at the limit.
  std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      if (text.size() > limit) return refused(ReadRefusal::TooLarge);
      text.resize(std::min(text.size() * 2, limit + 1));
    }
    const ssize_t got = ::read(file.get(), text.data() + used, text.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refused(ReadRefusal::CannotRead, true);
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > limit) return refused(ReadRefusal::TooLarge);
  text.resize(used);
  contents = std::move(text);
  refusal = ReadRefusal::None;
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& contents, std::string& reason,
                   std::size_t limit) {
  ReadRefusal refusal;
  std::string systemReason;
  if (ReadWholeFile(path, contents, refusal, systemReason, limit)) return true;
  switch (refusal) {
    case ReadRefusal::Folder:
      reason = "a folder, not a file";
      break;
    case ReadRefusal::NotAFile:
      reason = "not a file";
      break;
    case ReadRefusal::TooLarge:
      reason = "larger than " + std::to_string(limit >> 20) + " MiB, too large for a design";
      break;
    default:
      reason = systemReason;
  }
  return false;
}

namespace {

// Reads the whole file behind fd from its start.
bool ReadFromStart(int fd, std::size_t size, std::string& contents) {
  contents.assign(size, '\0');
  std::size_t used = 0;
  while (used < size) {
    const ssize_t got = ::pread(fd, contents.data() + used, size - used, static_cast<off_t>(used));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    used += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteFromStart(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote =
        ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

// No temporary file can be made beside it, so the file itself is rewritten. The room for the
// new text is claimed first, so a full disk or a size limit stops the save before anything is
// overwritten; a write that fails after all puts the old text back.
bool WriteInPlace(const std::string& path, std::string_view text, std::string& reason) {
  const StopSignalsHeld held;  // a logout half-way would leave new text before old
  const Descriptor file(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
    reason = SystemReason(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "is not a regular file";
    return false;
  }
  std::string old;
  if (!ReadFromStart(file.get(), static_cast<std::size_t>(info.st_size), old)) {
    reason = SystemReason(errno ? errno : EIO);
    return false;
  }
  if (text.size() > old.size()) {
    const int claimed = ::posix_fallocate(file.get(), 0, static_cast<off_t>(text.size()));
    if (claimed != 0 && claimed != EOPNOTSUPP) {
      [[maybe_unused]] const int ignored = ::ftruncate(file.get(), static_cast<off_t>(old.size()));
      reason = SystemReason(claimed);
      return false;
    }
  }
  if (WriteFromStart(file.get(), text) && ::fsync(file.get()) == 0) return true;
  reason = SystemReason(errno);
  if (!WriteFromStart(file.get(), old) || ::fsync(file.get()) != 0) {
    reason += "; the file may not be as it was";
  }
  return false;
}

}  // namespace

bool SaveWholeFile(const std::string& path, std::string_view text, std::string& reason) {
  ReplaceTarget target;
  if (!FindReplaceTarget(path, target, reason)) return false;
  ReplacementFile file;
  if (!file.Create(target)) {
    const int error = errno;
    // A folder closed to the user may still hold a file open to the user.
    if ((error == EACCES || error == EPERM) && target.exists) {
      return WriteInPlace(target.path, text, reason);
    }
    reason = SystemReason(error);
    return false;
  }
  file.Write(text.data(), text.size());
  if (file.Finish() && file.PutInPlace()) return true;
  reason = SystemReason(errno);
  return false;
}

}  // namespace vortalis
