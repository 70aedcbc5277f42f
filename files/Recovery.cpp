#include "files/Recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/App.h"
#include "files/format/DesignText.h"
#include "interaction/Canvas.h"
#include "interaction/History.h"

namespace vortalis {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

bool WriteWhole(const std::string& path, const std::string& text) {
  QDir().mkpath(QFileInfo(Q(path)).absolutePath());
  QSaveFile file(Q(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(text.data(), static_cast<qint64>(text.size())) !=
      static_cast<qint64>(text.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

std::string RecoveryFilePath() {
  QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) cache = QDir::homePath() + "/.cache";
  return (cache + "/vortalis/recovery.vtl").toStdString();
}

void UpdateRecovery(App& app) {
  RecoveryJournal& journal = app.recovery;
  if (!app.store.Modified) {
    if (!journal.lastWritten.empty()) QFile::remove(Q(journal.path));
    journal.lastWritten.clear();
    return;
  }
  std::string text = WriteDesignText(app.store);
  if (text == journal.lastWritten) return;
  // A cache that cannot be written must not disturb drawing; the next change tries again.
  if (WriteWhole(journal.path, text)) journal.lastWritten = std::move(text);
}

void RemoveRecovery(App& app) {
  QFile::remove(Q(app.recovery.path));
  app.recovery.lastWritten.clear();
}

bool OfferRecovery(App& app) {
  QFile file(Q(app.recovery.path));
  if (!QFileInfo(file).isFile()) return false;
  const MessageAnswer answer =
      app.services.ShowMessage(kRecoveryQuestion, "Vortalis", MessageButtons::YesNo);
  if (answer != MessageAnswer::Yes || !file.open(QIODevice::ReadOnly)) {
    RemoveRecovery(app);
    return false;
  }
  const QByteArray bytes = file.read(64 << 20);
  file.close();
  if (!ReadDesignText(std::string_view(bytes.constData(), bytes.size()), app.store).ok) {
    ResetToEmptyDesign(app);
    RemoveRecovery(app);
    return false;
  }
  app.store.HighestPoint = app.store.CurrentPoint;
  RedrawTo(app, app.store.CurrentPoint);
  app.store.Modified = true;  // recovered, not saved: the save question still guards it
  app.recovery.lastWritten = std::string(bytes.constData(), bytes.size());
  return true;
}

}  // namespace vortalis
