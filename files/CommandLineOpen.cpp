// The command-line open: finding the file the user named, then reading it.
#include "files/CommandLineOpen.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "app/App.h"
#include "files/DesignFile.h"
#include "files/FileNames.h"
#include "files/Recovery.h"

namespace vortalis {

namespace {

// The name as given, then with ".vtl" added, each exactly and then in any letter case; last its
// own name cut at its first dot with ".vtl" added, so that star.txt opens star.vtl.
QString NamedDesignFile(const QString& name) {
  const QString ownName = QFileInfo(name).fileName();
  const QString cut = name.left(name.size() - ownName.size()) + ownName.section('.', 0, 0) + ".vtl";
  const QString withExtension = name + ".vtl";
  const auto exact = [](const QString& form) {
    return QFileInfo(form).isFile() ? form : QString();
  };
  const auto anyCase = [](const QString& form) {
    return QString::fromStdString(OnlyFileMatchingIgnoringCase(form.toStdString()));
  };
  for (const QString& found : {exact(name), exact(withExtension), anyCase(name),
                               anyCase(withExtension), exact(cut), anyCase(cut)}) {
    if (!found.isEmpty()) return found;
  }
  return name;
}

}  // namespace

std::string CommandLineDesignPath(const std::string& commandLine) {
  return QDir::cleanPath(NamedDesignFile(QString::fromStdString(commandLine))).toStdString();
}

void OpenFromCommandLine(App& app, const std::string& commandLine, DesignReadAhead* readAhead) {
  DesignStore& s = app.store;
  // Found once: what was read ahead was found the same way.
  s.LoadPath = readAhead && !readAhead->Path().empty() ? readAhead->Path()
                                                       : CommandLineDesignPath(commandLine);
  s.SavePath = s.LoadPath;
  // Unsaved changes of this very file that a crash left behind come first.
  if (OfferRecoveryOf(app, s.LoadPath)) return;
  ReadDesignFile(app, readAhead);
}

}  // namespace vortalis
