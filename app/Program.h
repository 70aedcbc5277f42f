// The program's entry: the Qt application, the real services, the windows and the event loop.
#pragma once

#include <optional>
#include <string>

namespace vortalis {

// The whole command line after the program's name, as one design name.
std::string CommandLineText(int argc, char** argv);

// "--help" or "--version" as the whole command line: the usage or the version is printed, and
// the exit status returned. Anything else is left to the program.
std::optional<int> AnswerInformationRequest(int argc, char** argv);

int RunProgram(int argc, char** argv);

}  // namespace vortalis
