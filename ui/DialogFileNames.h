// Names through the file dialog, which holds them as Qt text. A name on this system is bytes and
// need not be UTF-8 (a file or folder made under another encoding): such bytes do not survive
// the text, and the name chosen would lead to another, new file.
#pragma once

#include <QString>
#include <string>

namespace vortalis {

// The name to use for what the dialog gave back: the name offered itself when it was kept, the
// offered folder's own bytes for another name in it, or else the dialog's text.
std::string ChosenFileName(const std::string& offered, const QString& chosen);

}  // namespace vortalis
