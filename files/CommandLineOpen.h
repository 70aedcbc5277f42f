// Opening the design named on the command line at start-up.
#pragma once

#include <string>

#include "files/DesignReadAhead.h"

namespace vortalis {

struct App;

// The whole command line is one name. Opens that file if it exists, else the name with ".vtl"
// added, else the one file of its folder that matches either in any letter case, else its own
// name cut at its first dot with ".vtl" added, exactly or in any letter case. LoadPath and
// SavePath become the path opened; a file that is not there fails the read as any other. What
// a crash left of unsaved changes to that file is offered before it is read.
// readAhead, when given, has been reading the file at CommandLineDesignPath(commandLine).
void OpenFromCommandLine(App& app, const std::string& commandLine,
                         DesignReadAhead* readAhead = nullptr);

// The path that the command line opens, as above.
std::string CommandLineDesignPath(const std::string& commandLine);

}  // namespace vortalis
