// The keyboard shortcuts on the real windows, offscreen: each key does what its button does, on
// every window, to the last beep and question; while the composite window has the panel's place
// only the keys of its own buttons work; a modal window stops them all; and none of them reaches
// point placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/Recovery.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"
#include "ui/Shortcuts.h"

namespace vortalis {
namespace {

// Runs the program from one prepared start by button and again by key, then compares what the two
// runs left behind. Restart gives both runs the same beginning, a prepare method draws points and
// scripts the answers, and PressButton or PressOn gives the command. Record copies the store,
// picture, service recordings, captions and scratch files into an Outcome, so a result outlives
// the program it came from. The composite and modal tests use the same recording with other
// expectations, and the last test checks the key lists with no window at all.
constexpr Color kYellow = 0x0000FFFF;

// Everything a command can leave behind that the user or a later command could notice.
struct Outcome {
  // Held by pointer, so an Outcome can be moved but not copied, and comparisons must dereference
  // it: comparing the pointers would only tell whether it is the same object.
  std::unique_ptr<DesignStore> store = NewStore();
  QImage picture;
  int beeps = 0;
  std::vector<std::string> messages;  // title: text
  std::vector<std::string> dialogs;   // title: name offered
  int prints = 0;
  std::vector<std::string> modalWindows;
  std::vector<std::string> shownWindows;
  std::string vtlCaption, statusCaption;
  std::vector<QByteArray> files;  // the scratch folder's files, in name order
};

// The first field in which two whole stores differ, stale rows included; empty when none.
std::string FirstStoreDifference(const DesignStore& a, const DesignStore& b) {
// For array members only: sizeof covers the whole array and memcmp compares it bit for bit, with
// no rounding allowed. A member that became a container would have to move to the other macro, or
// only its handle would be compared. The stringised name is what a failing test prints.
#define VORTALIS_SAME_BYTES(field) \
  if (std::memcmp(&a.field, &b.field, sizeof a.field) != 0) return #field;
#define VORTALIS_SAME_VALUE(field) \
  if (a.field != b.field) return #field;
  // The order decides which name is reported: if PointX and CurrentPoint both differ, the result
  // is "PointX". A member not listed here is not compared, so a new one in the store needs its own
  // line.
  VORTALIS_SAME_BYTES(PointX)
  VORTALIS_SAME_BYTES(PointY)
  VORTALIS_SAME_BYTES(PointRepeats)
  VORTALIS_SAME_BYTES(PointColor)
  VORTALIS_SAME_BYTES(NoConnect)
  VORTALIS_SAME_BYTES(Bilateral)
  VORTALIS_SAME_BYTES(PointLink)
  VORTALIS_SAME_BYTES(LayerCount)
  VORTALIS_SAME_BYTES(LayerParent)
  VORTALIS_SAME_BYTES(LayerAnchor)
  VORTALIS_SAME_BYTES(LayerScale)
  VORTALIS_SAME_VALUE(CurrentPoint)
  VORTALIS_SAME_VALUE(HighestPoint)
  VORTALIS_SAME_VALUE(CommittedLayers)
  VORTALIS_SAME_VALUE(LastLayer)
  VORTALIS_SAME_VALUE(PenColor)
  VORTALIS_SAME_VALUE(BackgroundColor)
  VORTALIS_SAME_VALUE(Placing)
  VORTALIS_SAME_VALUE(BreakPending)
  VORTALIS_SAME_VALUE(KeyboardMode)
  VORTALIS_SAME_VALUE(Modified)
  VORTALIS_SAME_VALUE(PreviewLineCount)
  VORTALIS_SAME_VALUE(CentreX)
  VORTALIS_SAME_VALUE(CentreY)
  VORTALIS_SAME_VALUE(LoadPath)
  VORTALIS_SAME_VALUE(DesignTitle)
  VORTALIS_SAME_VALUE(SavePath)
  VORTALIS_SAME_VALUE(SaveTitle)
  VORTALIS_SAME_VALUE(LoadTitle)
  VORTALIS_SAME_VALUE(LoadDialogPath)
  VORTALIS_SAME_VALUE(BitmapPath)
#undef VORTALIS_SAME_BYTES
#undef VORTALIS_SAME_VALUE
  return {};
}

// Answers yes or no without failing a test, for the check that a button had some effect. It must
// cover the same fields as ExpectSameOutcome, or the two would disagree on what counts as a
// difference.
bool SameOutcome(const Outcome& a, const Outcome& b) {
  return FirstStoreDifference(*a.store, *b.store).empty() && a.picture == b.picture &&
         a.beeps == b.beeps && a.messages == b.messages && a.dialogs == b.dialogs &&
         a.prints == b.prints && a.modalWindows == b.modalWindows &&
         a.shownWindows == b.shownWindows && a.vtlCaption == b.vtlCaption &&
         a.statusCaption == b.statusCaption && a.files == b.files;
}

// Uses only EXPECT checks, so one run reports all the fields that differ and not just the first.
void ExpectSameOutcome(const Outcome& expected, const Outcome& actual, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(FirstStoreDifference(*expected.store, *actual.store), "");
  // Compared inside EXPECT_TRUE because a QImage has no readable printed form for EXPECT_EQ to
  // show.
  EXPECT_TRUE(expected.picture == actual.picture) << "the pictures differ";
  EXPECT_EQ(expected.beeps, actual.beeps);
  EXPECT_EQ(expected.messages, actual.messages);
  EXPECT_EQ(expected.dialogs, actual.dialogs);
  EXPECT_EQ(expected.prints, actual.prints);
  EXPECT_EQ(expected.modalWindows, actual.modalWindows);
  EXPECT_EQ(expected.shownWindows, actual.shownWindows);
  EXPECT_EQ(expected.vtlCaption, actual.vtlCaption);
  EXPECT_EQ(expected.statusCaption, actual.statusCaption);
  EXPECT_EQ(expected.files, actual.files);
}

class ShortcutFixture : public AppFixture {
 public:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
  }

  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

  // A fresh program, as if just started, with empty scripts and a scratch folder holding only the
  // design Load may choose.
  void Restart() {
    // The program before ended cleanly, leaving no recovery file to offer.
    if (app) RemoveRecovery(*app);
    // Calls the base class by name, so a round within one test goes through the same teardown and
    // setup as a separate test. The recovery file is removed first, while app still refers to the
    // old program.
    AppFixture::TearDown();
    AppFixture::SetUp();
    // Assigned in place: recordings and leftover scripted answers go, while the object keeps its
    // address. An answer unused by the button run would otherwise be taken by the key run.
    services = ScriptedServices();
    // Record compares the folder's files, so one saved by the button run must not still be there
    // when the key run starts.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
      QFile::remove(dir.filePath(name));
    }
    QFile design(dir.filePath("sample.vtl"));
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write(QByteArray::fromStdString(kSampleText));
    // Closing flushes the text to disk before the program can open the file.
    design.close();
    Start("");
    services.modalWindows.clear();  // the About window of start-up
  }

  // Points lie apart on a slanting line: three of them fall at (60, 80), (100, 105) and (140,
  // 130). The colour has to be set before the first point is placed.
  void Draw(int points) {
    store().PenColor = kYellow;  // strokes that show on black
    for (int i = 0; i < points; ++i) PlacePointAt(60 + 40 * i, 80 + 25 * i);
  }

  // What the cases set up after start-up: the design drawn and the answers scripted.
  void NothingDrawn() {}
  void OnePoint() { Draw(1); }
  void ThreePoints() { Draw(3); }
  // Undo takes back one point per click, so one of the three stays and two are left for Redo to
  // work on.
  void ThreePointsTwoUndone() {
    Draw(3);
    Click(app->Status.UndoIt);
    Click(app->Status.UndoIt);
  }
  void ThreePointsAnswerNo() {
    Draw(3);
    services.messageAnswers = {MessageAnswer::No};
  }
  void ThreePointsAnswerCancel() {
    Draw(3);
    services.messageAnswers = {MessageAnswer::Cancel};
  }
  // The file choice and the message answer are separate scripts, so their order here does not
  // matter. The two unsaved points are what the No is for.
  void TwoPointsLoadTheSample() {
    Draw(2);
    services.dialogAnswers = {Chosen(Path("sample.vtl"))};
    services.messageAnswers = {MessageAnswer::No};
  }
  // The chosen path lies in the scratch folder, so Record picks up the written file and compares
  // its name and bytes.
  void ThreePointsSaveAs() {
    Draw(3);
    services.dialogAnswers = {Chosen(Path("saved"))};
  }
  void ThreePointsExport() {
    Draw(3);
    services.dialogAnswers = {Chosen(Path("shot"))};
  }
  void TwoPointsNoPrinter() {
    Draw(2);
    services.printAnswer = PrintResult::NoPrinter;
  }
  // One point undone, so that a Redo that ran would show.
  void OpenCompositeWindowOverAnUndo() {
    Draw(3);
    Click(app->Status.UndoIt);
    Click(app->Status.Composite);
    // Both answers are scripted for all the composite cases: the file is for the case that loads a
    // piece, the Cancel for a save question on closing.
    services.dialogAnswers = {Chosen(Path("sample.vtl"))};
    services.messageAnswers = {MessageAnswer::Cancel};
  }

  // The control panel's button, or for nullptr the drawing window's close box.
  void PressButton(QPushButton* StatusWindow::*button) {
    if (button) {
      Click(app->Status.*button);
    } else {
      app->Vtl.close();
    }
    // Lets queued events finish before Record looks. PressOn does the same, so neither run is
    // recorded half way.
    QApplication::processEvents();
  }

  // Makes a window the one the keys go to, as a click on it would.
  void Activate(QWidget* window) {
    // A hidden window cannot become active. Showing it also adds it to shownWindows, which is why
    // the button runs call Activate too: otherwise the two outcomes would differ by that window
    // alone.
    if (!window->isVisible()) window->show();
    window->activateWindow();
    QApplication::processEvents();
    // Waits only if the activation has not already gone through with the events just processed.
    if (QApplication::activeWindow() != window) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
    }
  }

  // A key pressed while the window is active, delivered to whatever has the focus there.
  void PressOn(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    Activate(window);
    QWidget* focus = QApplication::focusWidget();
    // The focus can be nowhere or in another window; then the key goes to the window itself, so
    // that it is always sent to the window under test.
    QWidget* target = focus && focus->window() == window ? focus : window;
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
  }

  // Looks up by object name. An unknown name fails the test but still returns the drawing window,
  // so callers never get a null pointer.
  QWidget* Window(const std::string& name) {
    for (QWidget* w : AllWindows()) {
      if (w->objectName().toStdString() == name) return w;
    }
    ADD_FAILURE() << "no window " << name;
    return &app->Vtl;
  }

  Outcome Record() {
    Outcome o;
    *o.store = store();
    o.picture = app->Vtl.Picture();
    o.beeps = services.beeps;
    for (const RecordedMessage& m : services.messages)
      o.messages.push_back(m.title + ": " + m.text);
    for (const FileDialogRequest& d : services.dialogs) {
      o.dialogs.push_back(d.title + ": " + d.fileName);
    }
    o.prints = services.prints;
    o.modalWindows = services.modalWindows;
    // AllWindows has a fixed order, so two lists of visible windows can be compared directly.
    for (QWidget* w : AllWindows()) {
      if (w->isVisible()) o.shownWindows.push_back(w->objectName().toStdString());
    }
    o.vtlCaption = app->Vtl.windowTitle().toStdString();
    o.statusCaption = app->Status.windowTitle().toStdString();
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
      // function that returns an Outcome.
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      // Name and contents go into one entry, such as "sample.vtl: " followed by its text, so the
      // same bytes under another name still count as a difference.
      o.files.push_back(name.toUtf8() + ": " + file.readAll());
    }
    return o;
  }

  // Belongs to the fixture and not to the program, so the folder stays the same across the
  // restarts within a test and is deleted with the fixture.
  QTemporaryDir dir;

 private:
  std::vector<QWidget*> AllWindows() {
    return {&app->Vtl,     &app->Status,   &app->Colors,    &app->Compost, &app->HelpForm,
            &app->AdvHelp, &app->CompHelp, &app->ResizeVtl, &app->About};
  }
};

// The button and the preparation are member pointers, not objects, because the table is built
// before any program exists and both are applied anew to the program of each restart.
struct ShortcutCase {
  const char* label;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QPushButton* StatusWindow::*button;  // nullptr: the drawing window's close box
  void (ShortcutFixture::*prepare)();
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) {
  *os << c.label;
}

using F = ShortcutFixture;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Each case is one where the button's command shows: it changes the design, asks, beeps, writes
// or opens something.
const ShortcutCase kCases[] = {
    {"UndoCtrlZ", Qt::Key_Z, kCtrl, &StatusWindow::UndoIt, &F::ThreePoints},
    {"UndoCtrlZAtTheStartBeeps", Qt::Key_Z, kCtrl, &StatusWindow::UndoIt, &F::NothingDrawn},
    {"RedoCtrlShiftZ", Qt::Key_Z, kCtrlShift, &StatusWindow::Redo, &F::ThreePointsTwoUndone},
    {"RedoCtrlY", Qt::Key_Y, kCtrl, &StatusWindow::Redo, &F::ThreePointsTwoUndone},
    {"ClearCtrlN", Qt::Key_N, kCtrl, &StatusWindow::ClearIt, &F::ThreePointsAnswerNo},
    {"ClearCtrlNCancelled", Qt::Key_N, kCtrl, &StatusWindow::ClearIt, &F::ThreePointsAnswerCancel},
    {"LoadCtrlO", Qt::Key_O, kCtrl, &StatusWindow::LoadIt, &F::TwoPointsLoadTheSample},
    {"SaveCtrlS", Qt::Key_S, kCtrl, &StatusWindow::Save, &F::ThreePointsSaveAs},
    {"SaveBmpCtrlE", Qt::Key_E, kCtrl, &StatusWindow::SaveBitMap, &F::ThreePointsExport},
    {"PrintCtrlP", Qt::Key_P, kCtrl, &StatusWindow::PrintIt, &F::TwoPointsNoPrinter},
    {"HelpF1", Qt::Key_F1, Qt::NoModifier, &StatusWindow::Help, &F::OnePoint},
    {"CloseCtrlQ", Qt::Key_Q, kCtrl, nullptr, &F::ThreePointsAnswerNo},
    {"CloseCtrlQCancelled", Qt::Key_Q, kCtrl, nullptr, &F::ThreePointsAnswerCancel},
};

class ShortcutTest : public ShortcutFixture, public ::testing::WithParamInterface<ShortcutCase> {};

// Takes three records per window: before the command, after the button, and after the key in a
// second fresh program.
TEST_P(ShortcutTest, OnEveryWindowDoesWhatItsButtonDoes) {
  const ShortcutCase& c = GetParam();
  for (const char* name : {"Vtl", "Status", "Colors", "HelpForm", "AdvHelp", "CompHelp"}) {
    Restart();
    (this->*c.prepare)();
    Activate(Window(name));
    // Recorded after Activate, so that showing the window is not mistaken for an effect of the
    // button.
    const Outcome untouched = Record();
    PressButton(c.button);
    const Outcome byButton = Record();

    Restart();
    (this->*c.prepare)();
    PressOn(Window(name), c.key, c.modifiers);
    const Outcome byKey = Record();

    // Guards against a case that proves nothing because neither button nor key does anything. It
    // is asked on the drawing window only, since elsewhere the window activated beforehand may be
    // the very one the command opens.
    if (std::string(name) == "Vtl") {
      EXPECT_FALSE(SameOutcome(untouched, byButton)) << "the button shows no effect here";
    }
    ExpectSameOutcome(byButton, byKey, std::string("on ") + name);
  }
}

TEST_P(ShortcutTest, DuringPlacementDoesWhatItsButtonDoesAndNeverMovesThePoint) {
  const ShortcutCase& c = GetParam();
  Outcome after[2], finished[2];
  // Round 0 uses the button and round 1 the key; the number is also the index into both arrays.
  for (int byKey = 0; byKey < 2; ++byKey) {
    Restart();
    (this->*c.prepare)();
    Activate(&app->Vtl);
    Press(100, 120);
    Drag(130, 140);
    // Without a point in the middle of placement the rest would test nothing, so the test stops
    // here.
    ASSERT_TRUE(store().Placing);
    if (byKey) {
      PressOn(&app->Vtl, c.key, c.modifiers);
      EXPECT_FALSE(store().KeyboardMode) << "the key reached keyboard placement";
    } else {
      PressButton(c.button);
    }
    // Recorded twice, now and after the release, because a command may leave the placement in a
    // state that shows only when the mouse moves on. Both rounds get the same mouse events.
    after[byKey] = Record();
    // The mouse still has the point, if the command left it being placed.
    Drag(160, 170);
    Release(160, 170);
    finished[byKey] = Record();
  }
  ExpectSameOutcome(after[0], after[1], "right after the command");
  ExpectSameOutcome(finished[0], finished[1], "once the button is released");
}

// The label becomes the end of the test's name, as in
// Keys/ShortcutTest.OnEveryWindowDoesWhatItsButtonDoes/UndoCtrlZ, so labels must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ShortcutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// While the composite window has the panel's place.
enum class InComposite { Beeps, LoadsAPiece, ShowsItsHelp, ClosesTheDrawing };

struct CompositeCase {
  const char* label;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  InComposite does;
};

void PrintTo(const CompositeCase& c, std::ostream* os) {
  *os << c.label;
}

// Load and Help go to the composite window's own buttons, not to the panel's buttons of the same
// key, and Ctrl+Q still closes the drawing.
const CompositeCase kCompositeCases[] = {
    {"UndoCtrlZ", Qt::Key_Z, kCtrl, InComposite::Beeps},
    {"RedoCtrlShiftZ", Qt::Key_Z, kCtrlShift, InComposite::Beeps},
    {"RedoCtrlY", Qt::Key_Y, kCtrl, InComposite::Beeps},
    {"ClearCtrlN", Qt::Key_N, kCtrl, InComposite::Beeps},
    {"SaveCtrlS", Qt::Key_S, kCtrl, InComposite::Beeps},
    {"SaveBmpCtrlE", Qt::Key_E, kCtrl, InComposite::Beeps},
    {"PrintCtrlP", Qt::Key_P, kCtrl, InComposite::Beeps},
    {"LoadFileCtrlO", Qt::Key_O, kCtrl, InComposite::LoadsAPiece},
    {"HelpF1", Qt::Key_F1, Qt::NoModifier, InComposite::ShowsItsHelp},
    {"CloseCtrlQ", Qt::Key_Q, kCtrl, InComposite::ClosesTheDrawing},
};

class CompositeShortcutTest : public ShortcutFixture,
                              public ::testing::WithParamInterface<CompositeCase> {};

TEST_P(CompositeShortcutTest, RunsOnlyWhatAVisibleButtonRuns) {
  const CompositeCase& c = GetParam();
  // The panel is not in this list: Activate would show it again and so undo the situation being
  // tested.
  for (const char* name : {"Compost", "Vtl", "Colors"}) {
    Restart();
    OpenCompositeWindowOverAnUndo();
    Activate(Window(name));
    // For the keys that only beep this stays the expectation: the state with no command given. The
    // other cases replace it after using the button or the close box.
    Outcome expected = Record();
    switch (c.does) {
      case InComposite::Beeps:
        break;
      case InComposite::LoadsAPiece:
        Click(app->Compost.LoadItComp);
        expected = Record();
        break;
      case InComposite::ShowsItsHelp:
        Click(app->Compost.HelpComp);
        expected = Record();
        break;
      case InComposite::ClosesTheDrawing:
        app->Vtl.close();
        expected = Record();
        break;
    }

    Restart();
    OpenCompositeWindowOverAnUndo();
    PressOn(Window(name), c.key, c.modifiers);
    Outcome byKey = Record();

    if (c.does == InComposite::Beeps) {
      // Exactly one more beep is wanted, so 0 before means 1 after. The count is then set back so
      // that the full comparison below checks that nothing else changed.
      EXPECT_EQ(byKey.beeps, expected.beeps + 1) << "on " << name;
      byKey.beeps = expected.beeps;
    }
    ExpectSameOutcome(expected, byKey, std::string("on ") + name);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, CompositeShortcutTest, ::testing::ValuesIn(kCompositeCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ShortcutFixture, NoneWorksWhileAModalWindowIsOpen) {
  Restart();
  // With one point left and two undone, both Undo and Redo would have something to change if a key
  // got through.
  ThreePointsTwoUndone();
  bool ran = false;
  // The action is called with the About window while that window is open, within the Click below,
  // so capturing the locals by reference is enough.
  services.modalActions.push_back([&](QWidget& about) {
    ran = true;
    // A single comparison after all the keys covers them together, beeps included: a refused key
    // must not even beep.
    const Outcome before = Record();
    for (const ShortcutCase& c : kCases) {
      PressOn(&about, c.key, c.modifiers);
      // Keys sent to another window meanwhile, and the actions themselves, are refused too.
      QTest::keyClick(&app->Vtl, c.key, c.modifiers);
    }
    // Triggers the actions directly, without a key, so the refusal cannot rest on key delivery
    // alone.
    for (QAction* action : app->Vtl.actions()) action->trigger();
    QApplication::processEvents();
    ExpectSameOutcome(before, Record(), "with the About window open");
  });
  Click(app->Status.AboutIt);
  // The expectations inside the action count for nothing if it never runs; likewise the check
  // below makes sure there were actions to trigger.
  EXPECT_TRUE(ran);
  EXPECT_FALSE(app->Vtl.actions().isEmpty());
}

// The keys the program takes for itself leave placement's keys alone, and no key does two things.
TEST(ShortcutKeys, TakeNoPlacementKeyAndNoKeyTwice) {
  EnsureApplication();
  // The five placement keys, each alone and with Shift.
  const QKeySequence placementKeys[] = {Qt::Key_Space,
                                        Qt::Key_Left,
                                        Qt::Key_Up,
                                        Qt::Key_Right,
                                        Qt::Key_Down,
                                        Qt::SHIFT | Qt::Key_Space,
                                        Qt::SHIFT | Qt::Key_Left,
                                        Qt::SHIFT | Qt::Key_Up,
                                        Qt::SHIFT | Qt::Key_Right,
                                        Qt::SHIFT | Qt::Key_Down};
  std::vector<QKeySequence> taken;
  for (Shortcut shortcut : kShortcuts) {
    for (const QKeySequence& key : ShortcutKeys(shortcut)) {
      for (const QKeySequence& placement : placementKeys) EXPECT_NE(key, placement);
      // Counted before the key is added, so a key listed twice for one shortcut is caught as well
      // as one shared by two.
      EXPECT_EQ(std::count(taken.begin(), taken.end(), key), 0) << key.toString().toStdString();
      taken.push_back(key);
    }
  }
  // Empty key lists would pass the loops above unnoticed. Ten is the number of different keys in
  // kCases, where Redo has two.
  EXPECT_GE(taken.size(), 10u);
}

}  // namespace
}  // namespace vortalis
