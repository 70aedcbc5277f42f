// Writes the demo designs into a folder, as the program itself would save them:
//   vortalis-make-examples examples
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "core/format/DesignText.h"
#include "tools/examples/Demos.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: vortalis-make-examples FOLDER\n");
    return 2;
  }
  for (const vortalis::Demo& demo : vortalis::Demos()) {
    // Each demo gets a store of its own, so no points or layers carry over from the one before.
    auto store = std::make_unique<vortalis::DesignStore>();
    vortalis::DesignBuilder builder(*store);
    demo.build(builder);
    const std::string path = std::string(argv[1]) + "/" + demo.name + ".vtl";
    std::ofstream out(path, std::ios::binary);
    out << vortalis::WriteDesignText(*store);
    // A failed open, a failed write and an error held back by buffering all show here. The first
    // one ends the run, and files already written stay.
    if (!out.flush()) {
      std::fprintf(stderr, "vortalis-make-examples: %s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
