// Running a standard file dialog until it gives an acceptable name, and finding design files in
// the current directory.
#include "files/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "app/App.h"
#include "files/ExampleFolders.h"
#include "files/FileErrors.h"
#include "files/FileNames.h"

namespace vortalis {

namespace {

bool EndsWithExtension(const std::string& ownName, const std::string& extension) {
  return QString::fromStdString(ownName).endsWith(QString::fromStdString(extension),
                                                  Qt::CaseInsensitive);
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The extensions of a dialog's filters, with their dots, in their order ("*.bmp" gives ".bmp").
std::vector<std::string> FilterExtensions(const FileDialogSetup& dialog) {
  std::vector<std::string> extensions;
  const QStringList parts = QString::fromUtf8(dialog.filter).split('|');
  for (int i = 1; i < parts.size(); i += 2) {
    extensions.push_back(('.' + parts[i].section('.', -1).toLower()).toStdString());
  }
  return extensions;
}

// Whether a name ends in the command's extension or in that of another filter of the dialog.
bool EndsWithOneOf(const std::string& ownName, const std::string& extension,
                   const std::vector<std::string>& filterExtensions) {
  if (EndsWithExtension(ownName, extension)) return true;
  for (const std::string& other : filterExtensions) {
    if (EndsWithExtension(ownName, other)) return true;
  }
  return false;
}

// A name is acceptable with no "." at all or ending in one of the extensions. Only the file's own
// name is judged, so a folder such as "designs.old" does not matter.
bool Acceptable(const std::string& ownName, const std::string& extension,
                const std::vector<std::string>& filterExtensions) {
  return ownName.find('.') == std::string::npos ||
         EndsWithOneOf(ownName, extension, filterExtensions);
}

// The dialog offers title + extension. When fileName already is a file of that title, it is
// offered itself, so its folder and letter case survive on file systems that tell cases apart,
// and so does the kind of file chosen last.
std::string Offer(const std::string& fileName, const std::string& title,
                  const std::string& extension, const std::vector<std::string>& filterExtensions) {
  const std::string ownName = OwnName(fileName);
  // A file with no title yet (a design opened from the command line) is offered itself too:
  // "(untitled)" stands for no name at all and is never one to offer.
  if ((title == kUntitled || SameNameIgnoringCase(ProperFileTitle(ownName), title)) &&
      EndsWithOneOf(ownName, extension, filterExtensions)) {
    return fileName;
  }
  return FolderPart(fileName) + title + extension;
}

// An Open dialog offers a file that is there, under its own name in its own folder, and
// otherwise the pattern of the files it opens, never a name that leads nowhere.
std::string ExistingOffer(const std::string& offer, const std::string& extension) {
  if (QFileInfo(QString::fromStdString(offer)).isFile()) return offer;
  const std::string found = OnlyFileMatchingIgnoringCase(offer);
  if (!found.empty()) return found;
  const std::string folder = FolderPart(offer);
  const bool folderThere = !folder.empty() && QFileInfo(QString::fromStdString(folder)).isDir();
  return (folderThere ? folder : std::string()) + "*" + extension;
}

// The extension a name typed without one gets: that of the filter chosen in the dialog.
std::string ExtensionFor(const FileDialogResult& chosen, const std::string& extension,
                         const std::vector<std::string>& filterExtensions) {
  if (chosen.filterIndex < 0 ||
      static_cast<std::size_t>(chosen.filterIndex) >= filterExtensions.size()) {
    return extension;
  }
  return filterExtensions[chosen.filterIndex];
}

// Activation comes as a window-system event: let it land before the dialog opens, without
// taking the user's clicks or keys meanwhile. The focus goes to the control that had it, so
// that Space runs the same button again and Tab goes on from there; or to the window itself.
void Activate(QWidget& window, QWidget* control = nullptr) {
  window.activateWindow();
  if (control && control->window() == &window && control->isVisible()) {
    control->setFocus(Qt::OtherFocusReason);
  } else {
    window.setFocus();
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void ChooseFileName(App& app, FileDialogKind kind, Logical& failure, const std::string& name,
                    const FileDialogSetup& dialog, const std::string& extension,
                    std::string& fileName, std::string& title) {
  QPointer<QWidget> active = QApplication::activeWindow();
  QPointer<QWidget> focused = QApplication::focusWidget();
  // The save question answered just before has closed, and the window system has not yet given
  // its window back: the keys go back where the command came from.
  if (!active) {
    active = app.activeWhenCommandBegan;
    focused = app.focusWhenCommandBegan;
  }
  Activate(app.Colors);

  failure = kFalse;
  const std::string entryName = fileName;
  if (fileName == kUntitled) fileName = title = "File1";

  FileDialogRequest request;
  request.kind = kind;
  request.title = dialog.title;
  request.filter = dialog.filter;
  request.defaultExtension = dialog.defaultExtension;
  // Open dialogs also lead to the demo designs.
  if (kind == FileDialogKind::Open) request.places = ExampleFolders();
  const std::vector<std::string> filterExtensions = FilterExtensions(dialog);

  for (;;) {
    request.fileName = Offer(fileName, title, extension, filterExtensions);
    if (kind == FileDialogKind::Open) request.fileName = ExistingOffer(request.fileName, extension);
    const FileDialogResult chosen = app.services.RunFileDialog(request);
    if (!chosen.accepted) {
      failure = kTrue;
      app.services.Beep();
      fileName = entryName;
      break;
    }
    const std::string ownName =
        chosen.fileTitle.empty() ? OwnName(chosen.fileName) : chosen.fileTitle;
    // The title form is for the title only: the file is the one chosen, folder and case kept.
    fileName = chosen.fileName;
    if (ownName.find('.') == std::string::npos) {
      fileName += ExtensionFor(chosen, extension, filterExtensions);
    }
    title = ProperFileTitle(ownName);
    if (!Acceptable(ownName, extension, filterExtensions)) {
      ReportFileError(app, name);
    } else if (!chosen.fileName.empty()) {
      break;
    }
  }

  if (active) Activate(*active, focused);
}

std::string FirstFileMatching(const std::string& pattern) {
  const QStringList names = QDir::current().entryList(QStringList{QString::fromStdString(pattern)},
                                                      QDir::Files, QDir::Name | QDir::IgnoreCase);
  return names.isEmpty() ? std::string() : names.first().toStdString();
}

}  // namespace vortalis
