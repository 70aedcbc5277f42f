// Placing points on the real drawing window with mouse and keys, offscreen.
#include <QApplication>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "tests/interaction/DrawingFixture.h"

namespace vortalis {
namespace {

// The spaces inside both captions are part of the text compared.
const QString kMouseCaption = "Status                    Mouse Controlled";
const QString kKeyboardCaption = "Status                 Keyboard Controlled";

using PlacementTest = DrawingFixture;

TEST_F(PlacementTest, DragShowsAPreviewOfEveryCopyAndTheReleaseDrawsForGood) {
  const QImage empty = Snapshot();
  const QPoint start(100, 120), over(250, 60), end(260, 75);

  // The press alone adds the point and counts it in the layer; the drag then moves that same
  // point, and the release fixes it.
  Press(start.x(), start.y());
  EXPECT_TRUE(store().Placing);
  EXPECT_EQ(store().CurrentPoint, 1);
  EXPECT_EQ(store().LayerCount[0], 1);
  // 8 parts, bilateral: every turned copy and its mirror image.
  EXPECT_EQ(store().PreviewLineCount, 16);
  EXPECT_EQ(VisiblePreviewLines(), 16);
  EXPECT_TRUE(PreviewStartsAt(start));

  Drag(over.x(), over.y());
  // The stored point follows the pointer during the drag, relative to the centre of the design.
  EXPECT_FLOAT_EQ(store().PointX[0][1], CentredX(over.x()));
  EXPECT_FLOAT_EQ(store().PointY[0][1], CentredY(over.y()));
  EXPECT_TRUE(PreviewStartsAt(over));
  EXPECT_FALSE(PreviewStartsAt(start));
  EXPECT_EQ(VisiblePreviewLines(), 16);
  EXPECT_EQ(DifferingPixels(empty, Snapshot()), 0) << "the preview must not touch the picture";
  // An unfinished placement does not count as a change to the design; the release makes it one.
  EXPECT_FALSE(store().Modified);

  Release(end.x(), end.y());
  EXPECT_FALSE(store().Placing);
  EXPECT_EQ(store().PreviewLineCount, 0);
  EXPECT_EQ(VisiblePreviewLines(), 0);
  EXPECT_FLOAT_EQ(store().PointX[0][1], CentredX(end.x()));
  const QImage drawn = Snapshot();
  EXPECT_TRUE(Lit(drawn, end));
  // Sixteen dots, one of them at the point itself.
  EXPECT_GE(LitCount(drawn), 8);
  EXPECT_LE(LitCount(drawn), 16);
  EXPECT_TRUE(store().Modified);
  // The panel's settings are stored with the point, so later changes on the panel leave it as it
  // was drawn.
  EXPECT_EQ(store().PointRepeats[0][1], 8);
  EXPECT_EQ(store().Bilateral[0][1], kTrue);
  EXPECT_EQ(store().PointColor[0][1], kWhite);
}

// What happens on the panel between the first point and the second.
struct SecondPointCase {
  std::string name;
  // Acts on the panel after the first point is placed; it may do nothing.
  std::function<void(App&)> between;
  // Whether a line is expected from the first point to the second.
  bool joined;
};
void PrintTo(const SecondPointCase& c, std::ostream* os) {
  *os << c.name;
}

class SecondPointTest : public DrawingFixture,
                        public ::testing::WithParamInterface<SecondPointCase> {};

// The first point has nothing to join to and is a dot. What happens on the panel before the second
// decides the flag stored with point 1, and that flag decides whether a line is drawn between
// them.
TEST_P(SecondPointTest, FirstIsADotAndSecondIsALineUnlessNoOrBreak) {
  // A single unmirrored copy, so that one point lights exactly one pixel.
  SetParts(1);
  UseSwastika();
  // The third pixel is halfway along the line from 100 to 160, and lit when the points are joined.
  const QPoint first(100, 100), second(160, 100), middle(130, 100);

  Place(first);
  const QImage one = Snapshot();
  EXPECT_EQ(LitCount(one), 1) << "the first point is a single dot";
  EXPECT_TRUE(Lit(one, first));

  GetParam().between(*app);
  Place(second);
  const QImage two = Snapshot();
  EXPECT_TRUE(Lit(two, second));
  EXPECT_EQ(Lit(two, middle), GetParam().joined);
  // The flag belongs to the point the stroke starts from, so it is read at point 1, not at point
  // 2.
  EXPECT_EQ(store().NoConnect[0][1], GetParam().joined ? kFalse : kTrue);
  // A break holds for one placement, and placing the second point uses it up.
  EXPECT_FALSE(store().BreakPending);
}

// The cases below are given the application and not the fixture, so they cannot use the fixture's
// own click.
void ClickOn(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton);
}

// A new number of parts starts a new stroke just as Break does. The value -2 means two parts, and
// the second copy lies across the centre, away from the pixel looked at.
INSTANTIATE_TEST_SUITE_P(
    ConnectChoices, SecondPointTest,
    ::testing::Values(SecondPointCase{"Yes", [](App&) {}, true},
                      SecondPointCase{"No", [](App& a) { ClickOn(a.Status.ConnectNo); }, false},
                      SecondPointCase{"Break", [](App& a) { ClickOn(a.Status.Break); }, false},
                      SecondPointCase{"NewNumberOfParts",
                                      [](App& a) { a.Status.Repeats->setValue(-2); }, false}),
    [](const auto& info) { return info.param.name; });

// A key pressed while the button is down gives the point to the keyboard. From then on the mouse
// can neither move nor fix it, until Space places it and control returns to the mouse.
TEST_F(PlacementTest, AnotherKeyDuringADragHandsThePointToTheKeyboard) {
  const QPoint start(100, 100), held(150, 110);
  Press(start.x(), start.y());
  Drag(held.x(), held.y());
  ASSERT_EQ(app->Status.windowTitle(), kMouseCaption);

  Key(Qt::Key_A);
  EXPECT_TRUE(store().KeyboardMode);
  EXPECT_EQ(app->Status.windowTitle(), kKeyboardCaption);
  // Pins the padding: 6 letters, 17 spaces and 19 more characters make 42.
  EXPECT_EQ(app->Status.windowTitle().size(), 42);

  const QImage before = Snapshot();
  // This release ends the press from before the key. It must not fix the point, nor may the
  // movement after it drag the point along.
  Release(200, 200);
  Drag(220, 220);
  EXPECT_TRUE(store().Placing) << "the release no longer fixes the point";
  EXPECT_FLOAT_EQ(store().PointX[0][1], CentredX(held.x()));
  EXPECT_FLOAT_EQ(store().PointY[0][1], CentredY(held.y()));
  EXPECT_EQ(DifferingPixels(before, Snapshot()), 0);

  // Presses beep and add or take away nothing while the keys are in control.
  const int beeps = services.beeps;
  Press(30, 30);
  Release(30, 30);
  Press(30, 30, Qt::RightButton);
  Release(30, 30, Qt::RightButton);
  // One beep for each of the two presses; the releases are silent. The right press does not undo
  // the point here.
  EXPECT_EQ(services.beeps, beeps + 2);
  EXPECT_EQ(store().CurrentPoint, 1);
  EXPECT_TRUE(store().Placing);

  Key(Qt::Key_Space);
  EXPECT_FALSE(store().Placing);
  EXPECT_FALSE(store().KeyboardMode);
  EXPECT_EQ(app->Status.windowTitle(), kMouseCaption);
  // Drawn where the drag left it, not where the button was released.
  EXPECT_TRUE(Lit(Snapshot(), held));
  EXPECT_EQ(VisiblePreviewLines(), 0);

  // With nothing being placed keys are ignored altogether.
  Key(Qt::Key_Left);
  EXPECT_FALSE(store().KeyboardMode);
  EXPECT_EQ(store().CurrentPoint, 1);
}

// Help opened while the keys place a point shows beside the drawing and leaves the keys where
// they were: the next arrow moves the point, Space fixes it, none presses a help button. Which
// window takes the keys is the window manager's to say: run by the test "HelpOnX11" under Xvfb
// and openbox, skipped anywhere else.
class HelpOnX11 : public DrawingFixture {
 protected:
  void SetUp() override {
    // Skipping before the base setup means that no windows are opened where the test cannot run.
    if (!OnRealXServer()) GTEST_SKIP() << kNeedsRealXServer;
    DrawingFixture::SetUp();
    app->Vtl.activateWindow();
    // The test depends on real keyboard focus, so it waits until the window manager has made the
    // drawing window active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Vtl));
  }
};

TEST_F(HelpOnX11, HelpOpenedDuringAKeyboardPlacementLeavesTheKeysWithIt) {
  Press(100, 100);
  Key(Qt::Key_A);  // the keyboard takes the point
  ASSERT_TRUE(store().KeyboardMode);
  // Kept to show that the arrow sent after Help opens still reaches the point.
  const float x = store().PointX[0][1];
  QTest::keyClick(&app->Vtl, Qt::Key_F1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->HelpForm));
  QTest::qWait(300);  // time for the window manager to hand the keys over, if it would
  EXPECT_EQ(QApplication::activeWindow(), &app->Vtl);
  // Sent to whichever widget holds the focus rather than to the drawing window, so if Help had
  // taken the focus, the arrow would go there and the point would stay put.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_GT(store().PointX[0][1], x);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(store().Placing);
  // Space presses a focused button, so a help form that had taken the keys could have been closed
  // by it.
  EXPECT_TRUE(app->HelpForm.isVisible()) << "a key pressed a help button";
}

struct NudgeCase {
  std::string name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // The expected move in window units, with y growing downwards.
  float dx, dy;
  bool keyboardControl;  // whether the keys take over the point
};
void PrintTo(const NudgeCase& c, std::ostream* os) {
  *os << c.name;
}

class NudgeTest : public DrawingFixture, public ::testing::WithParamInterface<NudgeCase> {};

// An arrow takes over the point and moves it by 15 units in the same step, and Shift makes no
// difference. With Ctrl or Alt held the key is left alone: the point stays put and the mouse keeps
// control.
TEST_P(NudgeTest, ArrowsMoveThePointFifteenUnits) {
  const NudgeCase& c = GetParam();
  Press(120, 140);
  const float x = store().PointX[0][1], y = store().PointY[0][1];

  Key(c.key, c.modifiers);
  EXPECT_EQ(store().KeyboardMode, c.keyboardControl);
  EXPECT_NEAR(store().PointX[0][1], x + c.dx, 1e-3);
  EXPECT_NEAR(store().PointY[0][1], y + c.dy, 1e-3);
  EXPECT_TRUE(store().Placing);
  // The preview follows: the copy that lands on the point itself starts at the new place.
  const float movedX = store().PointX[0][1] + store().CentreX;
  const float movedY = store().PointY[0][1] + store().CentreY;
  bool found = false;
  // The order of the copies is not assumed; one line starting within half a unit of the point is
  // enough.
  for (int i = 1; i <= store().PreviewLineCount; ++i) {
    const PreviewLine& line = app->Vtl.Pline(i);
    found = found || (std::fabs(line.x1 - movedX) < 0.5f && std::fabs(line.y1 - movedY) < 0.5f);
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(store().PreviewLineCount, 16);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NudgeTest,
    ::testing::Values(NudgeCase{"Left", Qt::Key_Left, Qt::NoModifier, -15, 0, true},
                      NudgeCase{"Up", Qt::Key_Up, Qt::NoModifier, 0, -15, true},
                      NudgeCase{"Right", Qt::Key_Right, Qt::NoModifier, 15, 0, true},
                      NudgeCase{"Down", Qt::Key_Down, Qt::NoModifier, 0, 15, true},
                      NudgeCase{"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, -15, 0, true},
                      NudgeCase{"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, 0, 15, true},
                      NudgeCase{"CtrlLeft", Qt::Key_Left, Qt::ControlModifier, 0, 0, false},
                      NudgeCase{"AltRight", Qt::Key_Right, Qt::AltModifier, 0, 0, false},
                      NudgeCase{"CtrlSpace", Qt::Key_Space, Qt::ControlModifier, 0, 0, false},
                      // The Shift key alone passes like any other key.
                      NudgeCase{"ShiftKey", Qt::Key_Shift, Qt::NoModifier, 0, 0, true}),
    [](const auto& info) { return info.param.name; });

// Keys pressed on the colour window act on the point held in the drawing window, which also takes
// the focus back.
TEST_F(PlacementTest, KeysOnTheColourWindowPlaceTheSamePoint) {
  Press(100, 100);
  Key(Qt::Key_A);
  ASSERT_TRUE(store().KeyboardMode);

  // A pick meanwhile gives the point its colour when the keys place it again.
  PickColorAt(1, 1);
  const Color picked = store().PenColor;
  ASSERT_NE(picked, kWhite);
  // Moves the focus away first, so the check that it returns to the drawing window means
  // something.
  app->Colors.activateWindow();
  app->Colors.setFocus();
  QApplication::processEvents();

  const float x = store().PointX[0][1];
  // The arrow does two things: it moves the point by 15 units and stores it anew with the current
  // pen, which is how it gets the picked colour.
  QTest::keyClick(&app->Colors, Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_NEAR(store().PointX[0][1], x + 15, 1e-3);
  EXPECT_EQ(store().PointColor[0][1], picked);
  EXPECT_TRUE(app->Vtl.hasFocus());

  // Still addressed to the colour window, to show that Space is passed on as the arrow was.
  QTest::keyClick(&app->Colors, Qt::Key_Space);
  EXPECT_FALSE(store().Placing);
  EXPECT_FALSE(store().KeyboardMode);
  EXPECT_EQ(app->Status.windowTitle(), kMouseCaption);
}

TEST_F(PlacementTest, RightPressUndoesOnePointAndBeepsAtNone) {
  const auto places = SeriesOfPlaces(3);
  Place(places[0]);
  Place(places[1]);
  const QImage twoPoints = Snapshot();
  Place(places[2]);

  Press(10, 10, Qt::RightButton);
  Release(10, 10, Qt::RightButton);
  EXPECT_EQ(store().CurrentPoint, 2);
  EXPECT_EQ(store().LayerCount[0], 2);
  // The undone point stays in the history, so it could still be redone.
  EXPECT_EQ(store().HighestPoint, 3);
  EXPECT_EQ(DifferingPixels(twoPoints, Snapshot()), 0);

  // Undo happens on the press, so two presses without a release between them take away two points.
  Press(10, 10, Qt::RightButton);
  Press(10, 10, Qt::RightButton);
  EXPECT_EQ(store().CurrentPoint, 0);
  EXPECT_EQ(LitCount(Snapshot()), 0);
  const int beeps = services.beeps;
  // At no points the press beeps and the cursor stays at 0 instead of going below it.
  Press(10, 10, Qt::RightButton);
  EXPECT_EQ(services.beeps, beeps + 1);
  EXPECT_EQ(store().CurrentPoint, 0);
}

// A right press in the middle of a drag takes away the point being dragged, here point 3, and ends
// the placement. Point 2 becomes the current one and must not inherit the rest of the drag.
TEST_F(PlacementTest, RightPressDuringADragEndsThePlacement) {
  const auto places = SeriesOfPlaces(2);
  Place(places[0]);
  Place(places[1]);
  const QImage twoPoints = Snapshot();
  // Point 2's position, to be compared after the late release.
  const float x2 = store().PointX[0][2], y2 = store().PointY[0][2];

  Press(300, 300);
  Drag(310, 320);
  Press(310, 320, Qt::RightButton);
  EXPECT_EQ(store().CurrentPoint, 2);
  EXPECT_FALSE(store().Placing);
  EXPECT_EQ(VisiblePreviewLines(), 0);

  // The left release belongs to the point that was taken away, not to point 2.
  Release(330, 340);
  EXPECT_FLOAT_EQ(store().PointX[0][2], x2);
  EXPECT_FLOAT_EQ(store().PointY[0][2], y2);
  EXPECT_EQ(DifferingPixels(twoPoints, Snapshot()), 0);
}

enum class Choice { Break, No, Yes };
void PrintTo(Choice c, std::ostream* os) {
  *os << (c == Choice::Break ? "Break" : c == Choice::No ? "No" : "Yes");
}

class FullDesignTest : public DrawingFixture, public ::testing::WithParamInterface<Choice> {};

// A design with the highest allowed number of points has no slot for another. A press then still
// writes the pending connect choice or break to the last point, but starts no placement, shows no
// preview and makes no sound.
TEST_P(FullDesignTest, PressAtTheLastPointAppliesTheChoiceAndAddsNothing) {
  DesignStore& s = store();
  // Sets the counts directly instead of placing that many points, which leaves the earlier slots
  // as they were.
  s.CurrentPoint = s.LayerCount[0] = s.HighestPoint = kMaxPoint;
  // A recognisable position, which would change if the press or the drag after it were taken as
  // moving the last point.
  s.PointX[0][kMaxPoint] = 123;
  // Break and No both end with the flag set; Yes alone clears it.
  Logical expected = kTrue;
  switch (GetParam()) {
    case Choice::Break:
      Click(app->Status.Break);
      break;
    case Choice::No:
      Click(app->Status.ConnectNo);
      break;
    case Choice::Yes:
      // No goes first, so that Yes is a real change of the choice and not a click on what is
      // already chosen.
      Click(app->Status.ConnectNo);
      Click(app->Status.ConnectYes);
      expected = kFalse;
      break;
  }
  // The clicks above may already have written the flag, as No does for the current point, so it is
  // turned to the opposite value here.
  s.NoConnect[0][kMaxPoint] = expected == kTrue ? kFalse : kTrue;  // so the press must set it
  const QImage before = Snapshot();
  const int beeps = services.beeps;

  Press(50, 50);
  EXPECT_EQ(s.NoConnect[0][kMaxPoint], expected);
  EXPECT_FALSE(s.BreakPending);
  EXPECT_EQ(s.CurrentPoint, kMaxPoint);
  EXPECT_EQ(s.HighestPoint, kMaxPoint);
  EXPECT_FALSE(s.Placing);
  EXPECT_EQ(VisiblePreviewLines(), 0);
  // No placement was started, so the rest of the mouse action must leave the last point where it
  // is.
  Drag(60, 60);
  Release(60, 60);
  EXPECT_FLOAT_EQ(s.PointX[0][kMaxPoint], 123);
  EXPECT_EQ(DifferingPixels(before, Snapshot()), 0);
  EXPECT_EQ(services.beeps, beeps);
}

INSTANTIATE_TEST_SUITE_P(Choices, FullDesignTest,
                         ::testing::Values(Choice::Break, Choice::No, Choice::Yes),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace vortalis
