#include "tools/DesignInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/format/DesignText.h"

namespace vortalis {

namespace {

std::string TooLarge() {
  return "is larger than " + std::to_string(kMaxDesignFileBytes >> 20) +
         " MiB, too large for a design file";
}

// At most `limit` bytes: a file that grows while it is read is refused, not read without end.
bool ReadWhole(int fd, std::size_t limit, std::string& text, std::string& error) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot be read: ") + std::strerror(errno);
      return false;
    }
    if (text.size() + static_cast<std::size_t>(got) > limit) {
      error = TooLarge();
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

bool LoadDesign(const std::string& path, DesignStore& store, std::string& error,
                std::string& notice) {
  // O_NONBLOCK: opening a fifo must not wait for a writer before we can refuse it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "is a folder, not a design file" : "is not a regular file";
    close(fd);
    return false;
  }
  if (static_cast<std::size_t>(info.st_size) > kMaxDesignFileBytes) {
    error = TooLarge();
    close(fd);
    return false;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  const bool read = ReadWhole(fd, kMaxDesignFileBytes, text, error);
  close(fd);
  if (!read) return false;

  const DesignReadResult result = ReadDesignText(text, store);
  if (!result.ok) {
    error = ReadFailureText(result);
    return false;
  }
  if (result.misfitLine > 0) {
    notice = MisfitHeaderNotice(result.misfitLine);
  }
  store.HighestPoint = store.CurrentPoint;
  store.LayerCount[0] = store.CurrentPoint;
  return true;
}

}  // namespace vortalis
