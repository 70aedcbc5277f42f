// Save and Load: which file the design goes to or comes from, and what the names become.
#include "files/FileCommands.h"

#include "app/App.h"
#include "document/DesignReset.h"
#include "files/DesignFile.h"
#include "files/FileDialogs.h"
#include "files/FileNames.h"

namespace vortalis {

void SaveDesignAs(App& app, Logical& failure) {
  DesignStore& s = app.store;
  const std::string loadPath = s.LoadPath;
  const std::string designTitle = s.DesignTitle;
  const std::string savePath = s.SavePath;
  const std::string saveTitle = s.SaveTitle;
  ChooseFileName(app, FileDialogKind::Save, failure, "Save Vortalis File", kSaveVtl, ".vtl",
                 s.SavePath, s.SaveTitle);
  if (!s.SavePath.empty() && failure == kFalse) {
    WriteDesignFile(app, failure);
    if (failure == kFalse) {
      ShowDesignCaption(app, s.SaveTitle);
    } else {
      // Nothing was saved there, so the design keeps the names and the caption it had.
      s.SavePath = savePath;
      s.SaveTitle = saveTitle;
    }
  } else if (failure != kFalse) {
    s.LoadPath = loadPath;
    RememberTitle(app, designTitle);
    // A name refused before the cancel gave the title its own; but a file already saved to is
    // still the one a later Yes to the save question writes, so the question names that file.
    if (s.SavePath != kUntitled) s.SaveTitle = saveTitle;
  }
}

void SaveClick(App& app) {
  Logical failure = kFalse;
  SaveDesignAs(app, failure);
}

void LoadItClick(App& app) {
  DesignStore& s = app.store;
  if (s.LoadTitle == kUntitled) {
    // The first design file here, offered by its own name: lower-casing it, as a title is,
    // would name another file where letter case counts.
    s.LoadPath = FirstFileMatching("*.vtl");
    RememberTitle(app, ProperFileTitle(s.LoadPath));
    if (!s.LoadPath.empty()) s.LoadDialogPath = s.LoadPath;
  }
  Logical failure = kFalse;
  ChooseFileName(app, FileDialogKind::Open, failure, "Load Vortalis File", kLoadVtl, ".vtl",
                 s.LoadDialogPath, s.LoadTitle);
  // Named even when the dialog or the save question is cancelled.
  s.DesignTitle = s.LoadTitle;
  s.LoadPath = s.LoadDialogPath;
  if (!s.LoadPath.empty() && failure == kFalse) ReadDesignFile(app);
}

}  // namespace vortalis
