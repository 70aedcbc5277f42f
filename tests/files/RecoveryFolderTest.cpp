// Where the recovery files are kept: the XDG state folder when it is given as a whole path, or
// under the home folder, named in the system's own bytes whatever their encoding.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/RecoveryFile.h"

namespace vortalis {
namespace {

// Sets a variable (or unsets it, for nullopt) for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (was_) {
      setenv(name_, was_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> was_;
};

struct FolderCase {
  const char* name;
  std::optional<std::string> home, state, cache;
  std::string folder, oldFile;
};

TEST(RecoveryFolder, FollowsTheEnvironmentByteForByte) {
  const FolderCase cases[] = {
      {"state given", "/home/ann", "/var/ann/state", std::nullopt, "/var/ann/state/vortalis",
       "/home/ann/.cache/vortalis/recovery.vtl"},
      {"under home", "/home/ann", std::nullopt, "/var/ann/cache", "/home/ann/.local/state/vortalis",
       "/var/ann/cache/vortalis/recovery.vtl"},
      {"a relative state folder is no state folder", "/home/ann", "state", "cache",
       "/home/ann/.local/state/vortalis", "/home/ann/.cache/vortalis/recovery.vtl"},
      {"a home not in UTF-8", "/home/jos\xe9", std::nullopt, std::nullopt,
       "/home/jos\xe9/.local/state/vortalis", "/home/jos\xe9/.cache/vortalis/recovery.vtl"},
      {"a state folder not in UTF-8", "/home/ann", "/st\xe4te", "/k\xe4sh", "/st\xe4te/vortalis",
       "/k\xe4sh/vortalis/recovery.vtl"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedVariable home("HOME", c.home), state("XDG_STATE_HOME", c.state),
        cache("XDG_CACHE_HOME", c.cache);
    EXPECT_EQ(RecoveryFolder(), c.folder);
    EXPECT_EQ(OldRecoveryFilePath(), c.oldFile);
  }
}

}  // namespace
}  // namespace vortalis
