// The application: the design store, the windows, the services and the renderer, created once
// at start-up and kept until the program ends. Commands are plain functions over it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/DesignStore.h"
#include "core/Palette.h"
#include "core/Renderer.h"
#include "core/io/WholeFile.h"
#include "files/DesignReadAhead.h"
#include "files/Recovery.h"
#include "ui/AboutWindow.h"
#include "ui/AdvHelpWindow.h"
#include "ui/ColorsWindow.h"
#include "ui/CompHelpWindow.h"
#include "ui/CompostWindow.h"
#include "ui/HelpFormWindow.h"
#include "ui/ResizeWindow.h"
#include "ui/ScreenFit.h"
#include "ui/SecondClickGuard.h"
#include "ui/Services.h"
#include "ui/StatusWindow.h"
#include "ui/VtlWindow.h"

namespace vortalis {

// The picture of a cleared drawing window holds no design yet, at no depth of pieces.
inline constexpr int kNothingShown = -1;

struct App {
  explicit App(Services& services);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Services& services;
  std::unique_ptr<DesignStore> storage;  // about 3 MB of fixed tables
  DesignStore& store;
  PaletteTable Palette{};

  VtlWindow Vtl;
  StatusWindow Status;
  ColorsWindow Colors;
  CompostWindow Compost;
  SecondClickGuard SecondClicks{{&Status, &Compost}};
  ScreenFit Fit;
  // Dialogs and help windows, created hidden.
  HelpFormWindow HelpForm;
  AdvHelpWindow AdvHelp;
  CompHelpWindow CompHelp;
  ResizeWindow ResizeVtl;
  AboutWindow About;

  Renderer renderer;
  RecoveryJournal recovery;
  // The user has been told the design was cut short by the stroke budget, and it has not been
  // drawn whole since.
  bool toldCutShort = false;
  // What a damaged piece file gave before its fault hangs on the current point, not yet drawn:
  // the composite window's OK, which keeps it, draws it.
  bool pieceNotShown = false;
  // The design file as this copy last read or wrote it, to tell a change made by another
  // program (another copy, an editor) before a save replaces it; no path when none is known.
  std::string knownFilePath;
  FileState knownFileState;
  // How deep the picture shows pieces: the deepest level the plan of its last whole drawing let
  // in, or kNothingShown for a cleared picture.
  int shownDepth = kNothingShown;
  // Commands running, one inside the modal window of another.
  int commandsRunning = 0;
  // Where the keys were when the running command (or Exit's question) began: a dialog gives them
  // back there when a question just answered has left no window active.
  QPointer<QWidget> activeWhenCommandBegan;
  QPointer<QWidget> focusWhenCommandBegan;
  // The drawing window's close was asked for while a command ran; it comes once that ends.
  bool closeWaiting = false;
  // The drawing whose failed points have beeped (the renderer counts them from 1).
  std::uint64_t beepedInDrawing = 0;
};

// True while the composite window is shown; placement is blocked meanwhile.
bool CompostVisible(const App& app);

}  // namespace vortalis
