#include "core/io/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "core/io/StopSignals.h"

namespace vortalis {

namespace {

// Pieces are gathered up to this size before they are written; larger ones go straight through.
constexpr std::size_t kWriteBuffer = 64 * 1024;

// Links deeper than this are taken for a loop, as the system does.
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What a file made now gets: everyone may read and write it, less the user's mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool ReadLink(const std::string& path, std::string& text) {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) < buffer.size()) {
      text.assign(buffer.data(), static_cast<std::size_t>(got));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The name the links of path lead to, and what is there (found false when nothing is).
bool FollowLinks(std::string path, std::string& final, struct stat& info, bool& found,
                 std::string& reason) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) {
        reason = SystemReason(errno);
        return false;
      }
      // Nothing there yet. A missing folder on the way is told when the file is made.
      final = path;
      found = false;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      final = path;
      found = true;
      return true;
    }
    // The system's own rule for links in shared folders, which following them by hand would
    // bypass: in a sticky folder anyone may write to, a link is followed only when it belongs
    // to this user or to the folder's owner, so nobody can plant one that leads a save onto
    // another file of this user's.
    struct stat folder {};
    if (::stat(FolderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
        (folder.st_mode & S_IWOTH) != 0 && info.st_uid != ::geteuid() &&
        info.st_uid != folder.st_uid) {
      reason = "is a link of another user in a shared folder";
      return false;
    }
    std::string link;
    if (!ReadLink(path, link)) {
      reason = SystemReason(errno);
      return false;
    }
    path = !link.empty() && link[0] == '/' ? link : FolderOf(path) + "/" + link;
  }
  reason = SystemReason(ELOOP);
  return false;
}

}  // namespace

std::string SystemReason(int error) {
  return std::strerror(error);
}

bool FindReplaceTarget(const std::string& path, ReplaceTarget& target, std::string& reason) {
  struct stat info {};
  bool found = false;
  if (!FollowLinks(path, target.path, info, found, reason)) return false;
  target.folder = FolderOf(target.path);
  target.exists = found;
  target.mode = NewFileMode();
  if (!found) return true;

  if (S_ISDIR(info.st_mode)) {
    reason = "is a folder";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "is not a regular file";
    return false;
  }
  // A file without any write permission was made read-only on purpose: not even the
  // administrator replaces it here.
  if ((info.st_mode & 0222) == 0 ||
      ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    reason = "is read-only";
    return false;
  }
  // In a folder whose sticky bit says each file is its owner's, another user's file is left
  // alone, whoever runs this.
  struct stat folder {};
  if (::stat(target.folder.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
      info.st_uid != ::geteuid()) {
    reason = "belongs to another user in a shared folder";
    return false;
  }
  target.mode = info.st_mode & 0777;
  target.owner = info.st_uid;
  target.group = info.st_gid;
  return true;
}

int CreateTemporaryIn(const std::string& folder, mode_t mode, std::string& temporary) {
  std::string pattern = folder + "/" + kTemporaryPrefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  temporary = name.data();
  // mkstemp makes files only their owner may read. A file system without permissions refuses
  // this, and the file then simply has what that file system gives.
  ::fchmod(fd, mode);
  return fd;
}

int CreateTemporaryBeside(const ReplaceTarget& target, std::string& temporary) {
  const int fd = CreateTemporaryIn(target.folder, target.mode, temporary);
  if (fd < 0 || !target.exists) return fd;
  if (target.owner != ::geteuid() || target.group != ::getegid()) {
    // The administrator keeps a user's file that user's; anyone else keeps at least its group
    // when they belong to it. Where neither is allowed, the new file is the writer's own.
    if (::fchown(fd, target.owner, target.group) != 0) {
      [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), target.group);
    }
    ::fchmod(fd, target.mode);  // a change of owner may clear permission bits
  }
  return fd;
}

bool LinkUnderNewName(const std::string& path, const std::string& folder, const std::string& prefix,
                      int letters, std::string& name) {
  static std::mt19937 random{std::random_device{}()};
  static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "/" + prefix;
    for (int i = 0; i < letters; ++i) name += kLetters[random() % 36];
    if (::link(path.c_str(), name.c_str()) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t wrote = ::write(fd, at, size);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

bool SyncAndClose(int fd) {
  bool ok = ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  errno = error;
  return ok;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  [[maybe_unused]] const int ignored = ::fsync(fd);
  ::close(fd);
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept {
  *this = std::move(other);
}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    Discard();
    target_ = std::move(other.target_);
    temporary_ = std::exchange(other.temporary_, {});
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    written_ = other.written_;
    error_ = other.error_;
  }
  return *this;
}

ReplacementFile::~ReplacementFile() {
  Discard();
}

bool ReplacementFile::Create(const ReplaceTarget& target) {
  Discard();
  target_ = target;
  written_ = 0;
  error_ = 0;
  const StopSignalsHeld held;  // a stop between making the file and noting it would leave it
  fd_ = CreateTemporaryBeside(target_, temporary_);
  if (fd_ < 0) {
    temporary_.clear();
    return false;
  }
  TrackTemporary(temporary_);
  return true;
}

void ReplacementFile::Flush() {
  if (error_ == 0 && !WriteAll(fd_, buffer_.data(), buffer_.size())) error_ = errno;
  buffer_.clear();
}

void ReplacementFile::Write(const void* data, std::size_t size) {
  if (fd_ < 0 || size == 0) return;
  written_ += size;
  if (error_ != 0) return;  // told by Finish; writing on would only fail again
  if (buffer_.size() + size > kWriteBuffer) Flush();
  if (size >= kWriteBuffer) {
    if (error_ == 0 && !WriteAll(fd_, data, size)) error_ = errno;
    return;
  }
  if (buffer_.capacity() < kWriteBuffer) buffer_.reserve(kWriteBuffer);
  const char* bytes = static_cast<const char*>(data);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
}

bool ReplacementFile::Finish() {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  Flush();
  std::vector<char>().swap(buffer_);
  if (error_ == 0 && SyncAndClose(std::exchange(fd_, -1))) return true;
  const int error = error_ != 0 ? error_ : errno != 0 ? errno : EIO;
  Discard();  // a file that is not whole must never be put in place
  errno = error;
  return false;
}

bool ReplacementFile::Rename() {
  if (!IsFinished()) {
    errno = EBADF;
    return false;
  }
  const StopSignalsHeld held;
  if (::rename(temporary_.c_str(), target_.path.c_str()) != 0) return false;
  UntrackTemporary(temporary_);
  temporary_.clear();
  return true;
}

bool ReplacementFile::PutInPlace() {
  if (!Rename()) return false;
  SyncFolder(target_.folder);
  return true;
}

void ReplacementFile::Discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  std::vector<char>().swap(buffer_);
  if (temporary_.empty()) return;
  const StopSignalsHeld held;
  const int error = errno;  // a caller may be about to tell why the file was given up
  ::unlink(temporary_.c_str());
  UntrackTemporary(temporary_);
  temporary_.clear();
  errno = error;
}

}  // namespace vortalis
