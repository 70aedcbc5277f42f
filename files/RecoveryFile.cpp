#include "files/RecoveryFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "core/io/FileReplacement.h"
#include "core/io/WholeFile.h"

namespace vortalis {

namespace {

constexpr std::string_view kHeading = "Vortalis recovery\n";
constexpr std::string_view kOwnPrefix = "recovery-";
// A temporary file this old was left by a write that never finished.
constexpr int kStaleTemporarySeconds = 60;

struct NameField {
  const char* key;
  std::string RecoveryRecord::*field;
};
constexpr NameField kNameFields[] = {
    {"Protects", &RecoveryRecord::protects},
    {"LoadPath", &RecoveryRecord::loadPath},
    {"DesignTitle", &RecoveryRecord::designTitle},
    {"SavePath", &RecoveryRecord::savePath},
    {"SaveTitle", &RecoveryRecord::saveTitle},
    {"LoadTitle", &RecoveryRecord::loadTitle},
    {"LoadDialogPath", &RecoveryRecord::loadDialogPath},
    {"ShownPoints", &RecoveryRecord::shownPoints},
};

// A name may hold any character but the zero byte, line ends included.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      out += text[++i] == 'n' ? '\n' : text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

// The home folder as the system names it: bytes, which need not be UTF-8 (a home made under
// another encoding), so never through a QString, which would lose them.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

std::string FolderFromEnvironment(const char* variable, const char* fallbackUnderHome) {
  const char* given = std::getenv(variable);
  return given && given[0] == '/' ? std::string(given) : HomeFolder() + fallbackUnderHome;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool Newer(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The names of a recovery file take a few paths of a few kilobytes at most.
constexpr std::size_t kNamesBytes = 64 * 1024;

// The first `limit` bytes of the file at path, or all of it when it is shorter.
bool ReadStart(const std::string& path, std::size_t limit, std::string& start) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  start.assign(limit, '\0');
  std::size_t used = 0;
  bool read = true;
  while (used < limit) {
    const ssize_t got = ::read(fd, start.data() + used, limit - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      read = got == 0;
      break;
    }
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  start.resize(used);
  return read;
}

// Adds a locked orphan found at path, when its names can be read.
void AddOrphan(const std::string& path, bool fromOldPlace, std::vector<Orphan>& orphans) {
  Orphan orphan;
  orphan.fromOldPlace = fromOldPlace;
  if (!LockedFile::TakeIfFree(path, orphan.file)) return;
  struct stat info {};
  std::string start;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      !ReadStart(path, kNamesBytes, start) || !ReadRecoveryText(start, orphan.record)) {
    return;
  }
  orphan.record.designText.clear();
  orphan.changed = info.st_mtim;
  orphans.push_back(std::move(orphan));
}

// A temporary file nobody writes any more, from a copy that stopped in the middle of a write.
void RemoveIfStale(const std::string& path) {
  LockedFile file;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 ||
      // Dated ahead of the clock (the clock went back) it is as stale as one left long ago;
      // a write still going on holds its lock either way.
      std::abs(::time(nullptr) - info.st_mtime) < kStaleTemporarySeconds ||
      !LockedFile::TakeIfFree(path, file)) {
    return;
  }
  file.Remove();
}

}  // namespace

std::string RecoveryText(const RecoveryRecord& record) {
  std::string text(kHeading);
  for (const NameField& name : kNameFields) {
    text += std::string(name.key) + "=" + Escaped(record.*name.field) + "\n";
  }
  return text + "\n" + record.designText;
}

bool ReadRecoveryText(std::string_view text, RecoveryRecord& record) {
  record = RecoveryRecord();
  if (text.substr(0, kHeading.size()) != kHeading) {
    record.designText = std::string(text);
    return true;
  }
  std::size_t at = kHeading.size();
  for (;;) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return false;
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) break;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    for (const NameField& name : kNameFields) {
      if (line.substr(0, equals) == name.key) {
        record.*name.field = Unescaped(line.substr(equals + 1));
      }
    }
  }
  record.designText = std::string(text.substr(at));
  return true;
}

std::string RecoveryFolder() {
  return FolderFromEnvironment("XDG_STATE_HOME", "/.local/state") + "/vortalis";
}

std::string OldRecoveryFilePath() {
  return FolderFromEnvironment("XDG_CACHE_HOME", "/.cache") + "/vortalis/recovery.vtl";
}

LockedFile::LockedFile(LockedFile&& other) noexcept {
  *this = std::move(other);
}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

LockedFile::~LockedFile() {
  Close();
}

void LockedFile::Close() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  path_.clear();
}

bool LockedFile::Replace(const std::string& folder, std::string_view text) {
  // Beside the file once it has a name, since a rename never leaves its file system.
  const std::string where =
      path_.empty() ? folder : std::filesystem::path(path_).parent_path().string();
  std::error_code made;
  std::filesystem::create_directories(where, made);
  std::string temporary;
  const int fd = CreateTemporaryIn(where, 0600, temporary);
  if (fd < 0) {
    // A folder that could not be made is missing for the reason it could not be made.
    if (errno == ENOENT && made) errno = made.value();
    return false;
  }
  // Locked before it gets a name another copy looks at.
  bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && WriteAll(fd, text.data(), text.size()) &&
            ::fsync(fd) == 0;
  std::string name = path_;
  if (ok && name.empty()) {
    // A name of its own that no other copy has.
    ok = LinkUnderNewName(temporary, where, std::string(kOwnPrefix), 10, name);
    if (ok) {
      ::unlink(temporary.c_str());
      // The new name is on disk only once its folder is: without it a crash could take back
      // the first recovery file of a session. Later writes rename over a name already there,
      // so a crash gives at worst the text of the change before, and they skip this sync.
      SyncFolder(where);
    }
  } else if (ok) {
    ok = ::rename(temporary.c_str(), name.c_str()) == 0;
  }
  if (!ok) {
    const int why = errno;  // for the caller to tell
    ::close(fd);
    ::unlink(temporary.c_str());
    errno = why;
    return false;
  }
  Close();
  fd_ = fd;
  path_ = std::move(name);
  return true;
}

void LockedFile::Remove() {
  if (!Held()) return;
  ::unlink(path_.c_str());
  Close();
}

bool LockedFile::TakeIfFree(const std::string& path, LockedFile& file) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {
  }, named{};
  // The name must still lead to the file locked: a running copy may just have put a new one in
  // its place, and the old one it let go is no orphan.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 ||
      ::stat(path.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
      opened.st_ino != named.st_ino || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return false;
  }
  file = LockedFile();
  file.fd_ = fd;
  file.path_ = path;
  return true;
}

bool ReadWholeOrphan(Orphan& orphan) {
  return ReadWholeFile(orphan.file.Path(), orphan.text) &&
         ReadRecoveryText(orphan.text, orphan.record);
}

void LetGoOfText(Orphan& orphan) {
  // Swapped with empty strings: assigning one would keep the memory for the next text.
  std::string().swap(orphan.text);
  std::string().swap(orphan.record.designText);
}

std::vector<Orphan> FindOrphans() {
  std::vector<Orphan> orphans;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(RecoveryFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (StartsWith(name, kOwnPrefix)) {
      AddOrphan(entry.path().string(), false, orphans);
    } else if (StartsWith(name, kTemporaryPrefix)) {
      RemoveIfStale(entry.path().string());
    }
  }
  AddOrphan(OldRecoveryFilePath(), true, orphans);
  std::stable_sort(orphans.begin(), orphans.end(),
                   [](const Orphan& a, const Orphan& b) { return Newer(a.changed, b.changed); });
  return orphans;
}

}  // namespace vortalis
