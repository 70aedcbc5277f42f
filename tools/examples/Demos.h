// The demo designs shipped in examples/, each built from a few curves of its own.
#pragma once

#include <vector>

#include "tools/examples/DesignBuilder.h"

namespace vortalis {

struct Demo {
  const char* name;  // file name without ".vtl"
  void (*build)(DesignBuilder& design);
};

const std::vector<Demo>& Demos();

}  // namespace vortalis
