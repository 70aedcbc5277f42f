// The program keeps its texts as UTF-8 std::string; Qt wants QString.
#pragma once

#include <QString>
#include <string>

namespace vortalis {

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A window caption that shows the text as it is. Qt takes "[*]" in a caption for the place of
// its modified mark and drops it, but shows "[*][*]" as "[*]".
inline QString CaptionText(const std::string& text) {
  return Q(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace vortalis
