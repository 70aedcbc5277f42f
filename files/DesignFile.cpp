#include "files/DesignFile.h"

#include "app/App.h"
#include "core/format/DesignText.h"
#include "core/io/WholeFile.h"
#include "document/Canvas.h"
#include "document/DesignReset.h"
#include "document/PlacementMode.h"
#include "files/FileErrors.h"
#include "files/FileNames.h"
#include "files/SaveQuestion.h"

namespace vortalis {

namespace {

// The store may hold a mixture of the old design and part of the file: clear it without asking.
// The detail names the file and what is wrong with it, as a failed save does.
void FailRead(App& app, const std::string& reason) {
  const std::string path = app.store.LoadPath;
  ResetToEmptyDesign(app);
  ReportFileError(app, "Load File", path + ": " + reason);
  app.store.LoadPath = "";
}

}  // namespace

void WriteDesignFile(App& app, Logical& failure) {
  DesignStore& s = app.store;
  s.LayerCount[0] = s.CurrentPoint;
  // Another program saved this file since this copy read or wrote it: the user decides whether
  // that work is replaced. No answer, or No, saves nothing, as a failed save does.
  FileState now;
  if (!app.knownFilePath.empty() && CanonicalPath(s.SavePath) == app.knownFilePath &&
      StateOf(s.SavePath, now) && !(now == app.knownFileState) &&
      app.services.ShowMessage(kChangedElsewhereQuestion, "Vortalis Save Vortalis File",
                               MessageButtons::YesNo, s.SavePath) != MessageAnswer::Yes) {
    failure = kTrue;
    return;
  }
  std::string reason;
  if (!SaveWholeFile(s.SavePath, WriteDesignText(s), reason)) {
    // Told, with the system's reason; the names stay as they were, since nothing was saved.
    ReportFileError(app, "Save Vortalis File", s.SavePath + ": " + reason);
    failure = kTrue;
    return;
  }
  s.Modified = false;
  app.knownFilePath =
      StateOf(s.SavePath, app.knownFileState) ? CanonicalPath(s.SavePath) : std::string();
}

void ReadDesignFile(App& app, DesignReadAhead* readAhead) {
  Logical cancelled = kFalse;
  ConfirmSaveChanges(app, "Load New File", cancelled);
  if (cancelled != kFalse) return;

  DesignStore& s = app.store;
  std::string text;
  DesignReadResult read;
  // Taken before the read: a change while it is read is one this copy has not seen.
  FileState before;
  const bool stated = StateOf(s.LoadPath, before);
  const bool readBefore = readAhead && readAhead->Take(s.LoadPath, s, read);
  if (!readBefore) {
    std::string reason;
    if (!ReadWholeFile(s.LoadPath, text, reason)) {
      FailRead(app, reason);
      return;
    }
    read = ReadDesignText(text, s);
    if (!read.ok) {
      FailRead(app, ReadFailureText(read));
      return;
    }
  }
  EndPlacement(app);
  ShowDesignCaption(app, s.DesignTitle);
  RedrawTo(app, s.CurrentPoint);
  // Whole, so that a save still reaches this file when the current folder is made again.
  s.SavePath = WholePath(s.LoadPath);
  s.SaveTitle = s.LoadTitle = s.DesignTitle;
  s.LoadDialogPath = s.LoadPath;
  s.Modified = false;
  s.BitmapPathIsThisDesigns = false;
  app.knownFilePath = stated ? CanonicalPath(s.LoadPath) : std::string();
  app.knownFileState = before;
  // The design before a layer header that does not fit is sound and shown; the pieces from
  // there on are not, and the next Save would drop them for good, so the user hears of it.
  if (read.misfitLine > 0) ReportFileError(app, "Load File", MisfitHeaderNotice(read.misfitLine));
}

}  // namespace vortalis
