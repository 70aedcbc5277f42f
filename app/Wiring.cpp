// Every window signal and the command it runs, in one place.
#include "app/App.h"
#include "files/FileCommands.h"
#include "files/PictureOutput.h"
#include "interaction/Canvas.h"
#include "interaction/ColorPick.h"
#include "interaction/HelpCommands.h"
#include "interaction/History.h"
#include "interaction/Placement.h"
#include "interaction/ResizeDesign.h"

namespace vortalis {

namespace {

// The drawing window's resize handling: a window dragged down to its caption bar keeps one row
// of pixels, and the design is redrawn at the new size.
void VtlResize(App& app) {
  if (app.Vtl.height() < 1) {
    app.Vtl.resize(app.Vtl.width(), 1);
  }
  RedrawTo(app, app.store.CurrentPoint);
}

}  // namespace

void ConnectWindows(App& app) {
  VtlWindow& vtl = app.Vtl;
  StatusWindow& status = app.Status;
  App* a = &app;

  // Drawing window -> placement, history, shut-down.
  QObject::connect(&vtl, &VtlWindow::mousePressed,
                   [a](int b, int sh, float x, float y) { VtlMouseDown(*a, b, sh, x, y); });
  QObject::connect(&vtl, &VtlWindow::mouseMoved,
                   [a](int b, int sh, float x, float y) { VtlMouseMove(*a, b, sh, x, y); });
  QObject::connect(&vtl, &VtlWindow::mouseReleased,
                   [a](int b, int sh, float x, float y) { VtlMouseUp(*a, b, sh, x, y); });
  QObject::connect(&vtl, &VtlWindow::keyPressed, [a](int key, int sh) { HandleKey(*a, key, sh); });
  QObject::connect(&vtl, &VtlWindow::resized, [a] { VtlResize(*a); });
  QObject::connect(&vtl, &VtlWindow::closeRequested,
                   [a](bool* cancel) { *cancel = !CloseDrawingWindow(*a); });

  // Colour window -> pick and keyboard placement.
  QObject::connect(&app.Colors, &ColorsWindow::mousePressed,
                   [a](int, int, double x, double y) { PickColor(*a, x, y); });
  QObject::connect(&app.Colors, &ColorsWindow::keyPressed,
                   [a](int key, int sh) { HandleKey(*a, key, sh); });

  // Control panel -> history and stroke settings.
  QObject::connect(status.ClearIt, &QPushButton::clicked, [a] { ClearDesign(*a); });
  QObject::connect(status.UndoIt, &QPushButton::clicked, [a] { UndoItClick(*a); });
  QObject::connect(status.Redo, &QPushButton::clicked, [a] { RedoClick(*a); });
  QObject::connect(status.UndoAll, &QPushButton::clicked, [a] { UndoAllClick(*a); });
  QObject::connect(status.RedoAll, &QPushButton::clicked, [a] { RedoAllClick(*a); });
  QObject::connect(status.Break, &QPushButton::clicked, [a] { BreakClick(*a); });
  QObject::connect(status.Repeats, &QScrollBar::valueChanged,
                   [a](int value) { RepeatsChange(*a, value); });
  QObject::connect(status.ConnectYes, &QRadioButton::clicked, [a] { ApplyConnectSetting(*a); });
  QObject::connect(status.ConnectNo, &QRadioButton::clicked, [a] { ApplyConnectSetting(*a); });
  QObject::connect(status.Background, &ColorBox::clicked, [a] { BackgroundClick(*a); });

  // Control panel -> file commands and output.
  QObject::connect(status.Save, &QPushButton::clicked, [a] { SaveClick(*a); });
  QObject::connect(status.LoadIt, &QPushButton::clicked, [a] { LoadItClick(*a); });
  QObject::connect(status.SaveBitMap, &QPushButton::clicked, [a] { SaveBitMapClick(*a); });
  QObject::connect(status.PrintIt, &QPushButton::clicked, [a] { PrintItClick(*a); });

  // Control panel and help windows -> help, resize dialog, About.
  QObject::connect(status.Help, &QPushButton::clicked, [a] { ShowHelp(*a); });
  QObject::connect(status.ResizeIt, &QPushButton::clicked, [a] { OpenResizeDialog(*a); });
  QObject::connect(status.AboutIt, &QPushButton::clicked, [a] { ShowAbout(*a); });
  QObject::connect(app.HelpForm.Advanced, &QPushButton::clicked, [a] { ShowAdvancedHelp(*a); });
  for (HelpWindow* help :
       std::initializer_list<HelpWindow*>{&app.HelpForm, &app.AdvHelp, &app.CompHelp}) {
    QObject::connect(help->CloseHelp, &QPushButton::clicked, help, &QWidget::hide);
  }
  QObject::connect(app.ResizeVtl.Apply, &QPushButton::clicked, [a] { ApplyResize(*a); });
  QObject::connect(app.ResizeVtl.CancelResize, &QPushButton::clicked, &app.ResizeVtl,
                   &QWidget::hide);
}

}  // namespace vortalis
