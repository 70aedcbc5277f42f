// The program's entry: the Qt application, the real services, the windows and the event loop.
#pragma once

#include <string>

namespace vortalis {

// The whole command line after the program's name, as one design name.
std::string CommandLineText(int argc, char** argv);

int RunProgram(int argc, char** argv);

}  // namespace vortalis
