#include "core/io/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vortalis {

namespace {
bool outputClosed = false;  // standard output led nowhere at the start: no answer gets out
}  // namespace

void KeepStandardStreamsOpen() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    if (stream == STDOUT_FILENO) outputClosed = true;
    // The lowest free number is taken, and every lower one is open by now: this is `stream`.
    const int opened = open("/dev/null", O_RDWR);
    if (opened == -1) return;
    if (opened != stream) close(opened);
  }
}

bool AnswerWritten(const char* program) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && !outputClosed) return true;
  std::fprintf(stderr, "%s: the answer could not be written to standard output\n", program);
  return false;
}

}  // namespace vortalis
