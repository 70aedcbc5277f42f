// Names of replay frames: an output name holding one printf-style number, such as
// frame-%04d.png. Only %d with an optional 0 flag and width, and %% for a percent sign.
#pragma once

#include <string>

namespace vortalis {

class FramePattern {
 public:
  static bool Valid(const std::string& pattern);

  explicit FramePattern(std::string pattern) : pattern_(std::move(pattern)) {}

  // The name of frame n; the pattern must be valid.
  std::string Name(int n) const;

 private:
  std::string pattern_;
};

}  // namespace vortalis
