/*
 * Runs a callback between a change to process-wide state and its undoing, so the limits also hold
 * for other threads while it runs.
 */
#include "tests/support/RestrictedRun.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>

namespace vortalis {

void AsUnprivileged(const std::function<void()>& step) {
  const uid_t was = ::geteuid();
  if (was == 0) {
    // Only the effective user changes, so the process keeps the right to become root again below.
    ASSERT_EQ(::seteuid(65534), 0);
  }
  step();
  if (was == 0) {
    ASSERT_EQ(::seteuid(0), 0);
  }
}

void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& step) {
  rlimit was;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit limited = was;
  // Only the soft limit drops: raising it again up to the untouched hard limit needs no privilege.
  limited.rlim_cur = bytes;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  step();
  ::setrlimit(RLIMIT_FSIZE, &was);
  ::sigaction(SIGXFSZ, &previous, nullptr);
}

bool OpenToEveryone(const QString& path, Writes writes) {
  QFile::Permissions permissions = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
  if (writes == Writes::Allowed) {
    permissions |= QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  }
  return QFile::setPermissions(path, permissions);
}

}  // namespace vortalis
