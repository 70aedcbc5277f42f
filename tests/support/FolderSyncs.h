// The folders a test program flushes to disk. A program that uses this has the fsync defined
// here, which hands every call on to the system's; while a FolderSyncs lives, it notes each
// folder it is given, with what the watched names and the folder's own entries led to at that
// moment.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace vortalis {

class FolderSyncs {
 public:
  explicit FolderSyncs(std::vector<std::string> watched);
  ~FolderSyncs();
  FolderSyncs(const FolderSyncs&) = delete;
  FolderSyncs& operator=(const FolderSyncs&) = delete;

  // Whether the folder of path was synced while path already led to the file it leads to now.
  bool SyncedWith(const std::string& path) const;
  // Whether the folder of path was synced while it held path's name for the file it holds now,
  // for names not known before they are made.
  bool SyncedHolding(const std::string& path) const;

  struct Sync {
    dev_t device = 0;
    ino_t folder = 0;
    std::vector<ino_t> files;  // what each watched name led to then; 0 for nothing
    std::vector<std::pair<std::string, ino_t>> entries;  // the folder's names then
  };

 private:
  friend void NoteFolderSync(int fd);
  std::vector<std::string> watched_;
  std::vector<Sync> syncs_;
};

}  // namespace vortalis
