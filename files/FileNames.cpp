#include "files/FileNames.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdlib>

#include "app/App.h"

namespace vortalis {

// Qt's case mapping, so a name with letters beyond ASCII gets its title form too.
std::string ProperFileTitle(const std::string& text) {
  const std::string beforeDot = text.substr(0, text.find('.'));
  QString title = QString::fromStdString(beforeDot).toLower();
  if (title.size() > 1) title[0] = title[0].toUpper();
  return title.toStdString();
}

std::string OwnName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void RememberTitle(App& app, const std::string& title) {
  DesignStore& s = app.store;
  s.DesignTitle = title;
  if (title != kUntitled) {
    s.LoadTitle = title;
    // Rebuilt from the title it would lose the folder, and the letter case that tells files
    // apart here.
    if (ProperFileTitle(OwnName(s.LoadDialogPath)) != title) s.LoadDialogPath = title + ".vtl";
  }
}

std::string OnlyFileMatchingIgnoringCase(const std::string& path) {
  const QFileInfo wanted(QString::fromStdString(path));
  const QDir folder = wanted.dir();
  QString found;
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden)) {
    if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) != 0) continue;
    if (!found.isEmpty()) return {};
    found = entry;
  }
  if (found.isEmpty()) return {};
  return FolderPart(path) + found.toStdString();
}

std::string WholePath(const std::string& path) {
  if (path.empty() || path == kUntitled || path[0] == '/') return path;
  // Joined as text, not cleaned: "link/../rose.vtl" is not "rose.vtl" when link leads to
  // another folder. Without a current folder the name stays as it is.
  char* folder = ::getcwd(nullptr, 0);
  if (folder == nullptr) return path;
  std::string whole = std::string(folder) + "/" + path;
  std::free(folder);
  return whole;
}

}  // namespace vortalis
