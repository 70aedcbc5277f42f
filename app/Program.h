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

// What the process needs before anything else: standard streams that lead somewhere, stop
// signals that take the temporary files of a save with them, saves that fail past the file size
// limit rather than end the program.
void SetUpProcess();

int RunProgram(int argc, char** argv);

}  // namespace vortalis
