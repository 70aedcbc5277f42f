// Every window signal and the command it runs, in one place.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>

#include "app/App.h"
#include "app/Startup.h"
#include "app/Wiring.h"
#include "composite/CompositeCommands.h"
#include "document/Canvas.h"
#include "files/ClearDesign.h"
#include "files/FileCommands.h"
#include "files/PictureOutput.h"
#include "files/Recovery.h"
#include "interaction/ColorPick.h"
#include "interaction/HelpCommands.h"
#include "interaction/History.h"
#include "interaction/Placement.h"
#include "interaction/ResizeDesign.h"
#include "interaction/StrokeSettings.h"
#include "ui/Shortcuts.h"

namespace vortalis {

namespace {

// The drawing window's resize handling: a window dragged down to its caption bar keeps one row
// of pixels, and the design is redrawn at the new size.
void VtlResize(App& app) {
  if (app.Vtl.height() < 1) {
    app.Vtl.resize(app.Vtl.width(), 1);
  }
  RedrawTo(app, app.store.CurrentPoint, CutShortNotice::UnlessToldAlready);
}

// Where the keys were when a command began: a dialog gives them back there when a question just
// answered has left no window active. Forgotten when the command is over, so that a later one
// cannot send them to a control it never touched. A command run within another's question (a
// new size of the blocked drawing window) keeps the other's note.
class KeysNoted {
 public:
  explicit KeysNoted(App& app)
      : app_(app), noted_(!app.activeWhenCommandBegan && !app.focusWhenCommandBegan) {
    if (!noted_) return;
    app.activeWhenCommandBegan = QApplication::activeWindow();
    app.focusWhenCommandBegan = QApplication::focusWidget();
  }
  ~KeysNoted() {
    if (!noted_) return;
    app_.activeWhenCommandBegan = nullptr;
    app_.focusWhenCommandBegan = nullptr;
  }
  KeysNoted(const KeysNoted&) = delete;
  KeysNoted& operator=(const KeysNoted&) = delete;

 private:
  App& app_;
  bool noted_;
};

// A question or dialog a command opened while a point was dragged took the button's release;
// the point is fixed where the mouse left it once the command is over. Commands may run inside
// the modal window's own event loop (a new size of the blocked drawing window): only the
// outermost, the one that opened it, gives the release back.
class CommandRun {
 public:
  explicit CommandRun(App& app) : app_(app), keys_(app) { ++app.commandsRunning; }
  ~CommandRun() {
    if (--app_.commandsRunning > 0) return;
    app_.Vtl.ReleaseButtonTakenByModalWindow();
    if (app_.closeWaiting) {
      app_.closeWaiting = false;
      App* a = &app_;
      QTimer::singleShot(0, &app_.Vtl, [a] { a->Vtl.close(); });
    }
  }
  CommandRun(const CommandRun&) = delete;
  CommandRun& operator=(const CommandRun&) = delete;

 private:
  App& app_;
  KeysNoted keys_;
};

// A command that may change the design: once it has run, the recovery file is brought up to
// date, so a crash at any moment loses nothing.
template <typename... Args>
auto Command(App* a, void (*command)(App&, Args...)) {
  return [a, command](Args... args) {
    // Within the run: the recovery file may fail and say so in a message box, which takes a
    // button's release as any modal window does, and the run gives it back.
    const CommandRun run(*a);
    command(*a, args...);
    UpdateRecovery(*a);
  };
}

// A command that changes nothing the recovery file keeps: it shows something, asks for a file
// or a printer, or sets what the next point starts with. One that changes the design is a
// Command, or a crash after it would lose the change.
template <typename... Args>
auto View(App* a, void (*command)(App&, Args...)) {
  return [a, command](Args... args) {
    const CommandRun run(*a);
    command(*a, args...);
  };
}

// A key whose button cannot be seen at the moment: the beep of any refused action.
void NotNow(App& app) {
  app.services.Beep();
}

// A shortcut on every window the user works in, running what its visible button runs: the
// control panel's, or while the composite window has the panel's place, the composite window's.
// While a modal window is open the key does nothing at all, as no button can be pressed then.
void OnShortcut(App& app, Shortcut shortcut, std::function<void()> panelCommand,
                std::function<void()> compositeCommand) {
  QAction* action = ShortcutAction(shortcut, &app.Vtl,
                                   {&app.Vtl, &app.Status, &app.Colors, &app.Compost, &app.HelpForm,
                                    &app.AdvHelp, &app.CompHelp});
  QObject::connect(action, &QAction::triggered, [a = &app, panelCommand, compositeCommand] {
    if (QApplication::activeModalWidget()) return;
    if (CompostVisible(*a)) {
      compositeCommand();
    } else {
      panelCommand();
    }
  });
}

}  // namespace

void ConnectWindows(App& app) {
  VtlWindow& vtl = app.Vtl;
  StatusWindow& status = app.Status;
  App* a = &app;

  // Drawing window -> placement, history, shut-down. A mouse move only moves the preview.
  QObject::connect(&vtl, &VtlWindow::mousePressed, Command(a, VtlMouseDown));
  QObject::connect(&vtl, &VtlWindow::mouseMoved, View(a, VtlMouseMove));
  QObject::connect(&vtl, &VtlWindow::mouseReleased, Command(a, VtlMouseUp));
  QObject::connect(&vtl, &VtlWindow::keyPressed, Command(a, HandleKey));
  QObject::connect(&vtl, &VtlWindow::resized, Command(a, VtlResize));
  // A size the memory holds no picture for is refused, as sizes the dialog refuses are.
  QObject::connect(&vtl, &VtlWindow::sizeRefused, [a] { a->services.Beep(); });
  // The close box (a window-system event, which a command lets land before its dialog opens)
  // waits for a running command to end, as the user's clicks and keys do: run in the middle of
  // it, Exit would close every window under the command, which then goes on.
  QObject::connect(&vtl, &VtlWindow::closeRequested, [a](bool* cancel) {
    if (a->commandsRunning > 0) {
      a->closeWaiting = true;
      *cancel = true;
      return;
    }
    // Exit's save question and Save dialog, as a command's.
    const KeysNoted keys(*a);
    *cancel = !CloseDrawingWindow(*a);
  });

  // Colour window -> pick and keyboard placement.
  QObject::connect(&app.Colors, &ColorsWindow::mousePressed,
                   [a](int, int, double x, double y) { PickColor(*a, x, y); });
  QObject::connect(&app.Colors, &ColorsWindow::keyPressed, Command(a, HandleKey));

  // Control panel -> history and stroke settings.
  QObject::connect(status.ClearIt, &QPushButton::clicked, Command(a, ClearDesign));
  QObject::connect(status.UndoIt, &QPushButton::clicked, Command(a, UndoItClick));
  QObject::connect(status.Redo, &QPushButton::clicked, Command(a, RedoClick));
  QObject::connect(status.UndoAll, &QPushButton::clicked, Command(a, UndoAllClick));
  QObject::connect(status.RedoAll, &QPushButton::clicked, Command(a, RedoAllClick));
  QObject::connect(status.Break, &QPushButton::clicked, View(a, BreakClick));
  QObject::connect(status.Repeats, &QScrollBar::valueChanged, View(a, RepeatsChange));
  QObject::connect(status.ConnectYes, &QRadioButton::clicked, Command(a, ApplyConnectSetting));
  QObject::connect(status.ConnectNo, &QRadioButton::clicked, Command(a, ApplyConnectSetting));
  QObject::connect(status.Background, &ColorBox::clicked, Command(a, BackgroundClick));

  // Control panel -> file commands and output.
  QObject::connect(status.Save, &QPushButton::clicked, Command(a, SaveClick));
  QObject::connect(status.LoadIt, &QPushButton::clicked, Command(a, LoadItClick));
  QObject::connect(status.SaveBitMap, &QPushButton::clicked, View(a, SaveBitMapClick));
  QObject::connect(status.PrintIt, &QPushButton::clicked, View(a, PrintItClick));

  // Control panel and help windows -> help, resize dialog, About.
  QObject::connect(status.Help, &QPushButton::clicked, View(a, ShowHelp));
  QObject::connect(status.ResizeIt, &QPushButton::clicked, Command(a, OpenResizeDialog));
  QObject::connect(status.AboutIt, &QPushButton::clicked, View(a, ShowAbout));
  QObject::connect(app.HelpForm.Advanced, &QPushButton::clicked, View(a, ShowAdvancedHelp));
  for (HelpWindow* help :
       std::initializer_list<HelpWindow*>{&app.HelpForm, &app.AdvHelp, &app.CompHelp}) {
    QObject::connect(help->CloseHelp, &QPushButton::clicked, help, &QWidget::hide);
  }
  QObject::connect(app.ResizeVtl.Apply, &QPushButton::clicked, Command(a, ApplyResize));
  QObject::connect(app.ResizeVtl.CancelResize, &QPushButton::clicked, &app.ResizeVtl,
                   &QWidget::hide);

  // Composite window -> composite insertion and its help.
  CompostWindow& compost = app.Compost;
  QObject::connect(status.Composite, &QPushButton::clicked, Command(a, OpenCompositeWindow));
  QObject::connect(compost.LoadItComp, &QPushButton::clicked, Command(a, LoadPiece));
  QObject::connect(compost.SizeBar, &QScrollBar::valueChanged, View(a, SizeBarChange));
  QObject::connect(compost.RedoComp, &QPushButton::clicked, Command(a, ApplySize));
  QObject::connect(compost.OK, &QPushButton::clicked, Command(a, ConfirmPiece));
  QObject::connect(compost.CancelComp, &QPushButton::clicked, Command(a, CancelPiece));
  QObject::connect(compost.HelpComp, &QPushButton::clicked, View(a, ShowCompositeHelp));

  // Shortcuts -> the same commands as their buttons; the drawing window's close box for Ctrl+Q.
  const auto notNow = View(a, NotNow);
  const auto closeDrawing = [a] { a->Vtl.close(); };
  OnShortcut(app, Shortcut::Undo, Command(a, UndoItClick), notNow);
  OnShortcut(app, Shortcut::Redo, Command(a, RedoClick), notNow);
  OnShortcut(app, Shortcut::ClearDesign, Command(a, ClearDesign), notNow);
  OnShortcut(app, Shortcut::Load, Command(a, LoadItClick), Command(a, LoadPiece));
  OnShortcut(app, Shortcut::Save, Command(a, SaveClick), notNow);
  OnShortcut(app, Shortcut::SaveBitmap, View(a, SaveBitMapClick), notNow);
  OnShortcut(app, Shortcut::Print, View(a, PrintItClick), notNow);
  OnShortcut(app, Shortcut::Help, View(a, ShowHelp), View(a, ShowCompositeHelp));
  OnShortcut(app, Shortcut::Close, closeDrawing, closeDrawing);
}

}  // namespace vortalis
