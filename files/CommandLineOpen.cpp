// The command-line open: finding the file the user named, then reading it.
#include "files/CommandLineOpen.h"

#include <sys/stat.h>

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

bool IsFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A name in an older encoding than UTF-8 cannot pass through Qt's strings unchanged, so it is
// looked for byte for byte: as given, then with ".vtl" added.
std::string NamedDesignFileInBytes(const std::string& name) {
  const std::string withExtension = name + ".vtl";
  return !IsFile(name) && IsFile(withExtension) ? withExtension : name;
}

}  // namespace

std::string CommandLineDesignPath(const std::string& commandLine) {
  const QString name = QString::fromStdString(commandLine);
  if (name.toStdString() != commandLine) return NamedDesignFileInBytes(commandLine);
  const std::string found = NamedDesignFile(name).toStdString();
  const std::string clean = QDir::cleanPath(QString::fromStdString(found)).toStdString();
  // Taking out "a/.." as text is not what the system does when a is a link to a folder: the
  // cleaned name is kept only where it leads to the very file the name found, or to nothing.
  const bool sameFile = SameFile(clean, found) || (!Exists(clean) && !Exists(found));
  return sameFile ? clean : found;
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
