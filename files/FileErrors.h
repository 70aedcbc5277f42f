// The one message every file failure shows.
#pragma once

#include <string>

namespace vortalis {

struct App;

inline constexpr const char* kFileErrorText =
    "This file cannot be accessed or created with the name given.";

// A beep and the file error message titled "Vortalis " followed by name, with an OK button;
// detail, when given, says what the system reported.
void ReportFileError(App& app, const std::string& name, const std::string& detail = {});

}  // namespace vortalis
