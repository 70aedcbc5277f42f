// The program keeps its texts as UTF-8 std::string; Qt wants QString.
#pragma once

#include <QString>
#include <string>

namespace vortalis {

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace vortalis
