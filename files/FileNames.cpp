#include "files/FileNames.h"

#include <QString>

#include "app/App.h"

namespace vortalis {

// Qt's case mapping, so a name with letters beyond ASCII gets its title form too.
std::string ProperFileTitle(const std::string& text) {
  const std::string beforeDot = text.substr(0, text.find('.'));
  QString title = QString::fromStdString(beforeDot).toLower();
  if (title.size() > 1) title[0] = title[0].toUpper();
  return title.toStdString();
}

void RememberTitle(App& app, const std::string& title) {
  DesignStore& s = app.store;
  s.DesignTitle = title;
  if (title != kUntitled) {
    s.LoadTitle = title;
    s.LoadDialogPath = title + ".vtl";
  }
}

}  // namespace vortalis
