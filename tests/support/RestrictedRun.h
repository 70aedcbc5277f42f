// Running a step of a test under the limits a user may meet: without the administrator's rights,
// or with a limit on the size of files. Both put everything back afterwards.
#pragma once

#include <sys/resource.h>

#include <QString>
#include <functional>

namespace vortalis {

// Runs step with the effective user nobody when the test runs as root, so that permission bits
// stop it as they stop a user; as anyone else it runs as it is. The group stays root's, so
// folders it must enter need their group bits too (OpenToEveryone).
void AsUnprivileged(const std::function<void()>& step);

// Runs step where no file may grow beyond bytes: writing past it fails with EFBIG, as on a full
// disk, rather than ending the program with SIGXFSZ.
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& step);

enum class Writes { Refused, Allowed };

// The same permissions for owner, group and others: enter and read, and write when allowed.
bool OpenToEveryone(const QString& path, Writes writes);

}  // namespace vortalis
