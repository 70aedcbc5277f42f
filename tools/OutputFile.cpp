#include "tools/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace vortalis {

namespace {

std::string Folder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkstemp makes files only its owner may read; an output should get what any new file gets.
void GiveUsualMode(int fd) {
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

}  // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept {
  *this = std::move(other);
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    path_ = std::move(other.path_);
    temporary_ = std::move(other.temporary_);
    stream_ = std::exchange(other.stream_, nullptr);
    written_ = other.written_;
    committed_ = other.committed_;
    other.temporary_.clear();
  }
  return *this;
}

OutputFile::~OutputFile() {
  Discard();
}

void OutputFile::Discard() {
  if (stream_) std::fclose(std::exchange(stream_, nullptr));
  if (!committed_ && !temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool OutputFile::Open(const std::string& path, std::string& error) {
  Discard();
  path_ = path;
  committed_ = false;
  written_ = 0;
  std::string pattern = Folder(path) + "/." + BaseName(path) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  temporary_ = name.data();
  GiveUsualMode(fd);
  stream_ = fdopen(fd, "wb");
  if (!stream_) {
    error = std::strerror(errno);
    close(fd);
    return false;
  }
  return true;
}

void OutputFile::Write(const void* data, std::size_t size) {
  if (!stream_ || size == 0) return;
  std::fwrite(data, 1, size, stream_);
  written_ += size;
}

void OutputFile::Write(std::string_view bytes) {
  Write(bytes.data(), bytes.size());
}

bool OutputFile::Finish(std::string& error) {
  if (!stream_) {
    error = "not open";
    return false;
  }
  bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
  int savedErrno = errno;
  if (ok && fsync(fileno(stream_)) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (std::fclose(std::exchange(stream_, nullptr)) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) error = std::strerror(savedErrno ? savedErrno : EIO);
  return ok;
}

bool OutputFile::Commit(std::string& error) {
  if (stream_ || temporary_.empty()) {
    error = "not finished";
    return false;
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  committed_ = true;
  temporary_.clear();
  return true;
}

}  // namespace vortalis
