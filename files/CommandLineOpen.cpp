// The command-line open: finding the file the user named, then reading it.
#include "files/CommandLineOpen.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "app/App.h"
#include "files/DesignFile.h"
#include "files/Recovery.h"

namespace vortalis {

namespace {

// The one file of the folder whose name equals wanted in any letter case; empty when there is
// none or more than one, since then the user's file cannot be told.
QString OnlyMatchIgnoringCase(const QDir& folder, const QString& wanted) {
  QString found;
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden)) {
    if (entry.compare(wanted, Qt::CaseInsensitive) != 0) continue;
    if (!found.isEmpty()) return {};
    found = folder.filePath(entry);
  }
  return found;
}

QString NamedDesignFile(const QString& name) {
  const QString withExtension = name + ".vtl";
  if (QFileInfo(name).isFile()) return name;
  if (QFileInfo(withExtension).isFile()) return withExtension;
  const QFileInfo named(name);
  const QDir folder = named.dir();
  QString found = OnlyMatchIgnoringCase(folder, named.fileName());
  if (found.isEmpty()) found = OnlyMatchIgnoringCase(folder, named.fileName() + ".vtl");
  return found.isEmpty() ? name : found;
}

}  // namespace

void OpenFromCommandLine(App& app, const std::string& commandLine) {
  DesignStore& s = app.store;
  s.LoadPath = QDir::cleanPath(NamedDesignFile(QString::fromStdString(commandLine))).toStdString();
  s.SavePath = s.LoadPath;
  // Unsaved changes of this very file that a crash left behind come first.
  if (OfferRecoveryOf(app, s.LoadPath)) return;
  ReadDesignFile(app);
}

}  // namespace vortalis
