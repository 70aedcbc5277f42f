/*
 * Takes the place of fsync in the program it is linked into and notes, for each folder flushed
 * while a FolderSyncs lives, which inodes the watched paths and the folder's own entries lead to
 * at that moment. SyncedWith and SyncedHolding later compare those notes with what a path leads to
 * now, which tells a rename or creation made before the flush from one made after it. The notes
 * reach the object through one pointer that the constructor sets and the destructor clears under a
 * mutex.
 */
#include "tests/support/FolderSyncs.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace vortalis {

namespace {

std::mutex watching;
FolderSyncs* current = nullptr;

// Gives 0 for a path that leads nowhere, which both queries answer with false.
ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

FolderSyncs::FolderSyncs(std::vector<std::string> watched) : watched_(std::move(watched)) {
  const std::lock_guard lock(watching);
  current = this;
}

FolderSyncs::~FolderSyncs() {
  const std::lock_guard lock(watching);
  current = nullptr;
}

void NoteFolderSync(int fd) {
  const std::lock_guard lock(watching);
  struct stat info {};
  if (current == nullptr || ::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return;
  FolderSyncs::Sync sync{info.st_dev, info.st_ino, {}, {}};
  // Kept in the order of watched_, so one index serves both lists.
  for (const std::string& path : current->watched_) sync.files.push_back(InodeOf(path));
  // A listing of its own, so that the caller's descriptor keeps its place.
  if (DIR* folder = ::fdopendir(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))) {
    while (const dirent* entry = ::readdir(folder))
      sync.entries.emplace_back(entry->d_name, entry->d_ino);
    ::closedir(folder);
  }
  current->syncs_.push_back(std::move(sync));
}

bool FolderSyncs::SyncedWith(const std::string& path) const {
  const auto watched = std::find(watched_.begin(), watched_.end(), path);
  struct stat folder {};
  const ino_t now = InodeOf(path);
  if (watched == watched_.end() || now == 0 || ::stat(FolderOf(path).c_str(), &folder) != 0) {
    return false;
  }
  const std::size_t index = static_cast<std::size_t>(watched - watched_.begin());
  return std::any_of(syncs_.begin(), syncs_.end(), [&](const Sync& sync) {
    // Inode numbers repeat across devices, so the folder is matched by both numbers.
    return sync.device == folder.st_dev && sync.folder == folder.st_ino && sync.files[index] == now;
  });
}

bool FolderSyncs::SyncedHolding(const std::string& path) const {
  struct stat folder {};
  const ino_t now = InodeOf(path);
  if (now == 0 || ::stat(FolderOf(path).c_str(), &folder) != 0) return false;
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return std::any_of(syncs_.begin(), syncs_.end(), [&](const Sync& sync) {
    return sync.device == folder.st_dev && sync.folder == folder.st_ino &&
           std::find(sync.entries.begin(), sync.entries.end(), std::pair{name, now}) !=
               sync.entries.end();
  });
}

}  // namespace vortalis

// Linked into a test program, this is the fsync of all its code.
extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  // RTLD_NEXT searches past this definition; finding this function again would recurse without
  // end.
  static const Fsync system = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  // Noted before the flush, so a change made while it runs is not counted as flushed.
  vortalis::NoteFolderSync(fd);
  return system(fd);
}
