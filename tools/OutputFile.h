// An output that appears under its name only when it is complete: everything is written to a
// temporary file in the same folder, which is renamed over the name at the very end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vortalis {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // removes the temporary file unless it was committed

  // Creates the temporary file for `path`; on failure `error` says why.
  bool Open(const std::string& path, std::string& error);

  // Errors are remembered and reported by Finish.
  void Write(std::string_view bytes);
  void Write(const void* data, std::size_t size);
  std::uint64_t Written() const { return written_; }

  // Flushes the data to disk and closes the temporary file.
  bool Finish(std::string& error);
  // Puts the finished file in place under its name.
  bool Commit(std::string& error);

 private:
  void Discard();

  std::string path_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
  std::uint64_t written_ = 0;
  bool committed_ = false;
};

}  // namespace vortalis
