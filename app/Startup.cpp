// Start-up and shut-down of the program.
#include "app/Startup.h"

#include "app/App.h"
#include "document/Canvas.h"
#include "document/DesignReset.h"
#include "document/PlacementMode.h"
#include "files/CommandLineOpen.h"
#include "files/Recovery.h"
#include "files/SaveQuestion.h"
#include "interaction/ColorPick.h"
#include "interaction/HelpCommands.h"

namespace vortalis {

void Main(App& app, const std::string& commandLine, DesignReadAhead* readAhead) {
  DesignStore& s = app.store;
  s.CentreX = s.CentreY = 2902;
  EndPlacement(app);
  s.ResetLinkTables();
  s.LoadPath = s.DesignTitle = s.LoadTitle = s.LoadDialogPath = s.SavePath = s.SaveTitle =
      kUntitled;

  InitPalette(app.Palette);
  DrawPicker(app);

  app.Vtl.show();  // its resize handling applies the scale and redraws the empty design
  ClearCanvas(app);
  app.Colors.show();

  s.PenColor = 0;
  s.BackgroundColor = 0;
  app.Status.ShowRepeats->setText(QString::number(-app.Status.Repeats->value()));
  app.Status.ShowColor->SetColor(s.PenColor);
  app.Status.Background->SetColor(s.BackgroundColor);
  app.Status.show();

  // A named design opens, after the offer of what a crash left of that same file. Without one,
  // whatever crashed copies left is offered first, and then the About window greets the user,
  // whatever the answer was; start-up waits until it is closed.
  if (!commandLine.empty()) {
    OpenFromCommandLine(app, commandLine, readAhead);
  } else {
    OfferRecovery(app);
    ShowAbout(app);
  }

  ShowDesignCaption(app, s.LoadPath);
}

bool CloseDrawingWindow(App& app) {
  Logical cancelled = kFalse;
  ConfirmSaveChanges(app, "Exit", cancelled);
  if (cancelled != kFalse) return false;
  RemoveRecovery(app);
  // The panel and the colour window refuse to close, so they are hidden; with every window
  // gone the event loop ends.
  app.Colors.hide();
  app.Status.hide();
  app.HelpForm.hide();
  app.AdvHelp.hide();
  app.CompHelp.hide();
  app.Compost.hide();
  app.About.hide();
  app.ResizeVtl.hide();
  return true;
}

}  // namespace vortalis
