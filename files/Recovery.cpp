#include "files/Recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/App.h"
#include "core/format/DesignText.h"
#include "document/Canvas.h"
#include "document/DesignReset.h"
#include "files/WholeFile.h"
#include "ui/QtText.h"

namespace vortalis {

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
  QDir().mkpath(QFileInfo(Q(journal.path)).absolutePath());
  std::string reason;
  if (SaveWholeFile(journal.path, text, reason)) journal.lastWritten = std::move(text);
}

void RemoveRecovery(App& app) {
  QFile::remove(Q(app.recovery.path));
  app.recovery.lastWritten.clear();
}

bool OfferRecovery(App& app) {
  if (!QFileInfo(Q(app.recovery.path)).isFile()) return false;
  const MessageAnswer answer =
      app.services.ShowMessage(kRecoveryQuestion, "Vortalis", MessageButtons::YesNo);
  std::string text;
  if (answer != MessageAnswer::Yes || !ReadWholeFile(app.recovery.path, text)) {
    RemoveRecovery(app);
    return false;
  }
  if (!ReadDesignText(text, app.store).ok) {
    ResetToEmptyDesign(app);
    RemoveRecovery(app);
    return false;
  }
  app.store.HighestPoint = app.store.CurrentPoint;
  RedrawTo(app, app.store.CurrentPoint);
  app.store.Modified = true;  // recovered, not saved: the save question still guards it
  app.recovery.lastWritten = std::move(text);
  return true;
}

}  // namespace vortalis
