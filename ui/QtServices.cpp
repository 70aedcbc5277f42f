#include "ui/QtServices.h"

#include <cups/cups.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QWidget>
#include <new>

#include "ui/DialogFileNames.h"
#include "ui/QtText.h"

namespace vortalis {

namespace {

struct NameFilter {
  QString description;  // "Bitmap files (*.bmp)", as the file dialogs of Qt spell a filter
  QString suffix;       // "bmp"
};

// "description|pattern|description|pattern..." as a list of filters.
QList<NameFilter> NameFilters(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QList<NameFilter> filters;
  for (int i = 0; i < parts.size(); i += 2) {
    const QString pattern = i + 1 < parts.size() ? parts[i + 1] : QString();
    filters.push_back({parts[i], pattern.section('.', -1)});
  }
  return filters;
}

// Waits until a modal window is hidden. A window minimised is told it is hidden too, but it is
// still shown, and still modal: the wait goes on.
class HideWatcher : public QObject {
 public:
  explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible()) {
      loop_.quit();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

// The file dialogs keep their last folder and history in the user's settings. This program
// keeps nothing between runs, so theirs live in a folder of this run that goes when it ends: in
// the runtime folder where there is one, else among the temporary files. It is made when the
// first dialog opens, so a run without one leaves nothing even when it does not end cleanly.
void QtServices::KeepDialogSettingsForThisRun() {
  if (dialogSettings_) return;
  for (const QString& parent : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()}) {
    if (parent.isEmpty()) continue;
    dialogSettings_ = std::make_unique<QTemporaryDir>(parent + "/vortalis-XXXXXX");
    if (dialogSettings_->isValid()) break;
  }
  // Where no such folder can be made, a place where no file can be made either.
  const QString folder =
      dialogSettings_ && dialogSettings_->isValid() ? dialogSettings_->path() : "/dev/null";
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, folder);
  }
}

void QtServices::Beep() {
  QApplication::beep();
}

MessageAnswer QtServices::ShowMessage(const std::string& text, const std::string& title,
                                      MessageButtons buttons, const std::string& detail) {
  QMessageBox box(QMessageBox::NoIcon, Q(title), Q(text),
                  buttons == MessageButtons::Ok ? QMessageBox::Ok
                  : buttons == MessageButtons::YesNo
                      ? QMessageBox::Yes | QMessageBox::No
                      : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  QApplication::activeWindow());
  // Shown at once under the message rather than behind a button: it is one short line.
  if (!detail.empty()) box.setInformativeText(Q(detail));
  if (buttons == MessageButtons::YesNoCancel) {
    box.setIcon(QMessageBox::Question);
    box.setEscapeButton(QMessageBox::Cancel);
  }
  // Escape and the close box would press No, which may mean "throw it away": a box closed so
  // says Cancel, through a button that is never shown.
  if (buttons == MessageButtons::YesNo) {
    QPushButton* dismissed = box.addButton(QMessageBox::Cancel);
    dismissed->hide();
    box.setEscapeButton(dismissed);
  }
  // The texts carry file names, which may look like markup ("<b>rose.vtl"): shown as they are.
  for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  switch (box.exec()) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }
}

FileDialogResult QtServices::RunFileDialog(const FileDialogRequest& request) {
  KeepDialogSettingsForThisRun();
  QFileDialog dialog(QApplication::activeWindow(), Q(request.title));
  dialog.setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                            : QFileDialog::AcceptOpen);
  // A Save dialog does not ask before overwriting; an Open dialog takes only a file that is
  // there, so a mistyped name never reaches the save question.
  dialog.setFileMode(request.kind == FileDialogKind::Open ? QFileDialog::ExistingFile
                                                          : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QList<NameFilter> filters = NameFilters(request.filter);
  QStringList descriptions;
  for (const NameFilter& f : filters) descriptions << f.description;
  dialog.setNameFilters(descriptions);
  QString extension = Q(request.defaultExtension);
  if (extension.startsWith('.')) extension.remove(0, 1);
  dialog.setDefaultSuffix(extension.toLower());
  // The filter of the name offered is chosen at the start; a name typed without an extension
  // gets the one of the filter chosen.
  const QString offeredSuffix = QFileInfo(Q(request.fileName)).suffix();
  for (const NameFilter& f : filters) {
    if (f.suffix.compare(offeredSuffix, Qt::CaseInsensitive) == 0) {
      dialog.selectNameFilter(f.description);
      dialog.setDefaultSuffix(f.suffix);
    }
  }
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
    for (const NameFilter& f : filters) {
      if (f.description == chosen) dialog.setDefaultSuffix(f.suffix);
    }
  });
  if (!request.places.empty()) {
    QList<QUrl> urls = dialog.sidebarUrls();
    for (const std::string& place : request.places) urls << QUrl::fromLocalFile(Q(place));
    dialog.setSidebarUrls(urls);
  }
  dialog.selectFile(Q(request.fileName));
  FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
  const QString chosen = dialog.selectedFiles().first();
  result.accepted = true;
  result.fileName = ChosenFileName(request.fileName, chosen);
  result.fileTitle = result.fileName.substr(result.fileName.rfind('/') + 1);
  for (int i = 0; i < filters.size(); ++i) {
    if (filters[i].description == dialog.selectedNameFilter()) result.filterIndex = i;
  }
  return result;
}

void QtServices::ShowModal(QWidget& window) {
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  window.raise();
  window.activateWindow();
  QEventLoop loop;
  HideWatcher watcher(loop);
  window.installEventFilter(&watcher);
  if (window.isVisible()) loop.exec();
  window.removeEventFilter(&watcher);
}

void QtServices::SetBusy(bool busy) {
  if (busy) {
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}

PrintResult QtServices::Print(PrintedPage& page) {
  if (QPrinterInfo::defaultPrinter().isNull()) {
    return QPrinterInfo::availablePrinterNames().isEmpty() ? PrintResult::NoPrinter
                                                           : PrintResult::NoDefaultPrinter;
  }
  const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
  QPrinter printer(chosen, QPrinter::HighResolution);
  printer.setDocName("Vortalis");
  // Qt starts every job on A4 whatever the printer is set for; with no print dialog the
  // printer's own default paper (the user's, or the system's) is the only say there is.
  const QPageSize paper = chosen.defaultPageSize();
  if (paper.isValid()) printer.setPageSize(paper);
  QPainter painter;
  if (!painter.begin(&printer)) return PrintResult::Failed;
  painter.setRenderHint(QPainter::Antialiasing);
  // A large design's job is hundreds of megabytes, which may not be there. Once it ran out, the
  // job is dropped: ending it would write the page out, needing more memory still, and in the
  // painter's destructor a second failure would end the program. The painter ends without its
  // engine, which the printer then deletes with what it held.
  try {
    // The viewport is the printable area in the printer's dots.
    page.Paint(painter, painter.viewport(), printer.resolution() / 25.4);
    if (!painter.end()) return PrintResult::Failed;
  } catch (const std::bad_alloc&) {
    if (painter.isActive()) {
      painter.paintEngine()->setActive(false);
      painter.end();
    }
    return PrintResult::NoMemory;
  }
  // Qt hands the job to CUPS as its last request and does not look at the answer: a printer
  // that takes no jobs, or a scheduler that refuses this one, shows only here.
  if (printer.outputFileName().isEmpty() && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    return PrintResult::Failed;
  }
  return PrintResult::Printed;
}

}  // namespace vortalis
