#include "files/Recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <string>

#include "app/App.h"
#include "core/format/DesignText.h"
#include "core/io/FileReplacement.h"
#include "document/Canvas.h"
#include "document/DesignReset.h"
#include "files/FileNames.h"
#include "ui/QtText.h"

namespace vortalis {

namespace {

RecoveryRecord RecordOf(const DesignStore& s) {
  RecoveryRecord record;
  // Kept whole, so a later start in another folder still finds the file.
  record.loadPath = WholePath(s.LoadPath);
  record.savePath = WholePath(s.SavePath);
  // The file the save question's Yes would write is the one these changes belong to.
  if (record.savePath != kUntitled) record.protects = record.savePath;
  record.designTitle = s.DesignTitle;
  record.saveTitle = s.SaveTitle;
  record.loadTitle = s.LoadTitle;
  record.loadDialogPath = s.LoadDialogPath;
  // Points undone are kept too, for Redo, with how many of them are shown.
  const int stored = std::max<int>(s.HighestPoint, s.CurrentPoint);
  record.designText = WriteDesignText(s, stored);
  if (stored > s.CurrentPoint) record.shownPoints = std::to_string(s.CurrentPoint);
  return record;
}

bool SameFile(const std::string& a, const std::string& b) {
  const QFileInfo x(Q(a)), y(Q(b));
  if (x.exists() && y.exists()) return x.canonicalFilePath() == y.canonicalFilePath();
  return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

// Only a design the reader takes whole is offered; a damaged file is left where it is.
bool Readable(const RecoveryRecord& record) {
  const auto scratch = std::make_unique<DesignStore>();
  return ReadDesignText(record.designText, *scratch).ok;
}

// Tells one orphan from another when there are several.
std::string Description(const Orphan& orphan) {
  const QString when = QLocale().toString(QDateTime::fromSecsSinceEpoch(orphan.changed.tv_sec),
                                          QLocale::ShortFormat);
  if (orphan.record.protects.empty()) {
    return ("A design never saved, as it was at " + when).toStdString();
  }
  return "Unsaved changes to " + orphan.record.protects + ", as they were at " + when.toStdString();
}

// Yes or No; the question closed without an answer leaves the file for the next start.
MessageAnswer Asked(App& app, const Orphan& orphan) {
  return app.services.ShowMessage(kRecoveryQuestion, "Vortalis", MessageButtons::YesNo,
                                  Description(orphan));
}

// Of the points stored, those shown when the copy stopped; all of them when it says nothing or
// nothing that fits.
int ShownPoints(const RecoveryRecord& record, int stored) {
  int shown = stored;
  const char* first = record.shownPoints.data();
  const char* last = first + record.shownPoints.size();
  const auto [end, error] = std::from_chars(first, last, shown);
  if (error != std::errc() || end != last || shown < 0 || shown > stored) return stored;
  return shown;
}

// The orphan's design and names come back as unsaved changes, and its file becomes this copy's
// own. namedPath, when given, is the same file as the command line named it.
bool BringBack(App& app, Orphan& orphan, const std::string* namedPath) {
  DesignStore& s = app.store;
  const RecoveryRecord& record = orphan.record;
  if (!ReadDesignText(record.designText, s).ok) {
    ResetToEmptyDesign(app);
    return false;
  }
  const int shown = ShownPoints(record, s.HighestPoint);
  s.CurrentPoint = s.LayerCount[0] = static_cast<std::int16_t>(shown);
  s.LoadPath = namedPath ? *namedPath : record.loadPath;
  s.SavePath = namedPath ? WholePath(*namedPath) : record.savePath;
  s.DesignTitle = record.designTitle;
  s.SaveTitle = record.saveTitle;
  s.LoadTitle = record.loadTitle;
  s.LoadDialogPath = record.loadDialogPath;
  RedrawTo(app, s.CurrentPoint);
  s.Modified = true;  // recovered, not saved: the save question still guards it

  if (orphan.fromOldPlace) {
    UpdateRecovery(app);
    // The old place is given up once the design is safe in the new one.
    if (app.recovery.file.Held()) orphan.file.Remove();
  } else {
    app.recovery.file = std::move(orphan.file);
    app.recovery.lastWritten = orphan.text;
    UpdateRecovery(app);
  }
  return true;
}

}  // namespace

void UpdateRecovery(App& app) {
  RecoveryJournal& journal = app.recovery;
  if (!app.store.Modified) {
    journal.file.Remove();
    journal.lastWritten.clear();
    journal.toldFailing = false;  // saved: a change that cannot be kept after this is told anew
    return;
  }
  std::string text = RecoveryText(RecordOf(app.store));
  if (text == journal.lastWritten) return;
  const std::string folder = RecoveryFolder();
  if (journal.file.Replace(folder, text)) {
    journal.lastWritten = std::move(text);
    journal.toldFailing = false;
    return;
  }
  // The next change tries again; the user hears of it once, not at every stroke.
  const int error = errno;
  if (journal.toldFailing) return;
  journal.toldFailing = true;
  app.services.ShowMessage(kRecoveryFailingText, "Vortalis", MessageButtons::Ok,
                           folder + ": " + (error ? SystemReason(error) : "it cannot be written"));
}

void RemoveRecovery(App& app) {
  app.recovery.file.Remove();
  app.recovery.lastWritten.clear();
}

namespace {

// Offers the orphans `wanted` picks, newest first, each read whole only when its turn comes and
// let go of after, so that start-up holds one design of them at a time.
template <typename Wanted>
bool Offer(App& app, const std::string* namedPath, Wanted wanted) {
  for (Orphan& orphan : FindOrphans()) {
    if (!wanted(orphan.record)) continue;
    if (ReadWholeOrphan(orphan) && Readable(orphan.record)) {
      const MessageAnswer answer = Asked(app, orphan);
      if (answer == MessageAnswer::Yes) return BringBack(app, orphan, namedPath);
      if (answer != MessageAnswer::No) return false;
      orphan.file.Remove();
    }
    LetGoOfText(orphan);
  }
  return false;
}

}  // namespace

bool OfferRecovery(App& app) {
  return Offer(app, nullptr, [](const RecoveryRecord&) { return true; });
}

bool OfferRecoveryOf(App& app, const std::string& path) {
  return Offer(app, &path, [&path](const RecoveryRecord& record) {
    return !record.protects.empty() && SameFile(record.protects, path);
  });
}

}  // namespace vortalis
