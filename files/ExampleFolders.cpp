// Where the demo designs live: the install's share folder, or the source tree during development.
#include "files/ExampleFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vortalis {

namespace {

bool RunningFromBuildTree() {
  const QString build = QDir::cleanPath(VORTALIS_BUILD_TREE);
  const QString here = QDir::cleanPath(QCoreApplication::applicationDirPath());
  return here == build || here.startsWith(build + '/');
}

}  // namespace

std::vector<std::string> ExampleFolders() {
  std::vector<std::string> folders;
  const auto addIfThere = [&folders](const QString& folder) {
    if (QFileInfo(folder).isDir()) folders.push_back(QDir::cleanPath(folder).toStdString());
  };
  // Beside the program first, so an install moved elsewhere still finds its designs.
  addIfThere(QCoreApplication::applicationDirPath() + "/../share/vortalis/examples");
  if (folders.empty()) addIfThere(VORTALIS_EXAMPLES_INSTALLED);
  if (RunningFromBuildTree()) addIfThere(VORTALIS_EXAMPLES_SOURCE);
  return folders;
}

}  // namespace vortalis
