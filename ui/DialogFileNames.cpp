/*
 * Compares the dialog's answer with the offered name as Qt text, but takes whatever part matches
 * from the offered bytes.
 */
#include "ui/DialogFileNames.h"

#include "ui/QtText.h"

namespace vortalis {

std::string ChosenFileName(const std::string& offered, const QString& chosen) {
  if (chosen == Q(offered)) return offered;
  const std::size_t slash = offered.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string folder = offered.substr(0, slash);
    const QString shown = Q(folder) + '/';
    // Only a name directly in the folder counts: with /a/b offered, /a/c qualifies, while /a/d/c
    // holds a further slash and falls through to the dialog's text.
    if (chosen.startsWith(shown) && !chosen.mid(shown.size()).contains('/')) {
      return folder + '/' + chosen.mid(shown.size()).toStdString();
    }
  }
  return chosen.toStdString();
}

}  // namespace vortalis
