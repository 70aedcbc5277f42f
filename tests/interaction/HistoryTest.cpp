// The history of layer 0 and the panel's stroke settings, driven through the real windows.
#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>

#include "core/PixelBuffer.h"
#include "tests/interaction/DrawingFixture.h"

namespace vortalis {
namespace {

using HistoryTest = DrawingFixture;

void ClickTimes(QWidget* control, int times) {
  for (int i = 0; i < times; ++i) QTest::mouseClick(control, Qt::LeftButton);
}

// Undo moves the cursor back but leaves the later points stored. A new point overwrites the slot
// after the cursor, here 6, and the old points 7 to 10 can still be redone behind it.
TEST_F(HistoryTest, PlacingAfterAnUndoKeepsTheLaterPointsForRedo) {
  const auto places = SeriesOfPlaces(10);
  for (const QPoint& p : places) Place(p);
  // Indexed by point number, which starts at 1, so slot 10 must exist; the slots below 7 stay
  // unset and unread.
  float laterX[11];
  for (int i = 7; i <= 10; ++i) laterX[i] = store().PointX[0][i];

  ClickTimes(app->Status.UndoIt, 5);
  EXPECT_EQ(store().CurrentPoint, 5);
  EXPECT_EQ(store().HighestPoint, 10);

  // Far from the spiral's sixth place, so the stored position shows which of the two points slot 6
  // holds.
  const QPoint replacement(40, 330);
  Place(replacement);
  EXPECT_EQ(store().CurrentPoint, 6);
  EXPECT_EQ(store().HighestPoint, 10);
  EXPECT_FLOAT_EQ(store().PointX[0][6], CentredX(replacement.x()));

  for (int i = 7; i <= 10; ++i) {
    Click(app->Status.Redo);
    EXPECT_EQ(store().CurrentPoint, i);
    EXPECT_EQ(store().LayerCount[0], i);
    EXPECT_FLOAT_EQ(store().PointX[0][i], laterX[i]) << "point " << i;
  }
  const QImage redone = Snapshot();
  // Places count from 0 and points from 1, so places[9] is point 10.
  EXPECT_TRUE(Lit(redone, places[9]));

  // The cursor has reached the highest point, so one more Redo may beep but must not move it or
  // touch the picture.
  const int beeps = services.beeps;
  Click(app->Status.Redo);
  EXPECT_EQ(services.beeps, beeps + 1);
  EXPECT_EQ(store().CurrentPoint, 10);
  EXPECT_EQ(DifferingPixels(redone, Snapshot()), 0);

  // The points laid on top one by one make the same picture as a redraw from scratch.
  Click(app->Status.RedoAll);
  EXPECT_EQ(DifferingPixels(redone, Snapshot()), 0);
}

TEST_F(HistoryTest, UndoAtTheFirstPointBeeps) {
  const int beeps = services.beeps;
  Click(app->Status.UndoIt);
  EXPECT_EQ(services.beeps, beeps + 1);
  EXPECT_EQ(store().CurrentPoint, 0);
}

// The connect choice clicked after an undo decides how the redone point is drawn.
struct RedoStrokeCase {
  // Used as the test's name, so it must consist of letters, digits or underscores.
  std::string name;
  bool placedJoined;  // the choice while placing
  bool clickNo;       // the choice clicked after undoing to point 5
};
void PrintTo(const RedoStrokeCase& c, std::ostream* os) {
  *os << c.name;
}

class RedoStrokeTest : public DrawingFixture,
                       public ::testing::WithParamInterface<RedoStrokeCase> {};

// A point's NoConnect flag decides whether the stroke to the next point is drawn. The choice
// clicked at point 5 is therefore stored with point 5 and takes effect when point 6 is redone,
// whatever the choice was when point 6 was first placed.
TEST_P(RedoStrokeTest, TheConnectChoiceAtTheCursorShapesTheRedonePoint) {
  const RedoStrokeCase& c = GetParam();
  // One part without mirroring gives a single copy of the design, so no other copy can light the
  // pixel looked at below.
  SetParts(1);
  UseSwastika();
  if (!c.placedJoined) Click(app->Status.ConnectNo);
  // Along a diagonal, so the stroke from point 5 to point 6 alone crosses (215, 215).
  for (int i = 1; i <= 8; ++i) Place(QPoint(50 + 30 * (i - 1), 50 + 30 * (i - 1)));
  // Point 5 lies at (170, 170) and point 6 at (200, 200), so (185, 185) is halfway along the
  // stroke that joins them. It is lit when they are connected and dark when point 6 is a dot.
  const QPoint sixth(200, 200), between(185, 185);
  // Shows first that the pixel tells the two cases apart, before the choice is turned round.
  ASSERT_EQ(Lit(Snapshot(), between), c.placedJoined);

  // Eight points less three leaves the cursor at 5, the point whose flag the next click changes.
  ClickTimes(app->Status.UndoIt, 3);
  ASSERT_EQ(store().CurrentPoint, 5);
  Click(c.clickNo ? app->Status.ConnectNo : app->Status.ConnectYes);
  EXPECT_EQ(store().NoConnect[0][5], c.clickNo ? kTrue : kFalse);

  Click(app->Status.Redo);
  EXPECT_EQ(store().CurrentPoint, 6);
  const QImage redone = Snapshot();
  EXPECT_TRUE(Lit(redone, sixth));
  EXPECT_EQ(Lit(redone, between), !c.clickNo);
}

// Each case clicks the opposite of the choice used while placing, so a Redo that merely repeated
// the old stroke would fail.
INSTANTIATE_TEST_SUITE_P(Choices, RedoStrokeTest,
                         ::testing::Values(RedoStrokeCase{"NoMakesADot", true, true},
                                           RedoStrokeCase{"YesMakesALine", false, false}),
                         [](const auto& info) { return info.param.name; });

// Twelve points with every kind of setting: parts, style, connect, break and colour.
void PlaceMixedDesign(App& app) {
  // The index counts from 0 and a setting is changed before its point is placed: the change at
  // index 3 first shows in point 4. No is in force for one placement, point 8, because Yes is
  // clicked again before point 9.
  const auto places = SeriesOfPlaces(12);
  for (int i = 0; i < 12; ++i) {
    if (i == 3) app.Status.Repeats->setValue(-5);
    if (i == 5) QTest::mouseClick(app.Status.Swastika, Qt::LeftButton);
    if (i == 7) QTest::mouseClick(app.Status.ConnectNo, Qt::LeftButton);
    if (i == 8) QTest::mouseClick(app.Status.ConnectYes, Qt::LeftButton);
    if (i == 9) QTest::mouseClick(app.Status.Break, Qt::LeftButton);
    if (i == 10) QTest::mouseClick(&app.Colors, Qt::LeftButton, Qt::NoModifier, QPoint(120, 150));
    // Sends the events itself, since a free function cannot call the fixture's protected helpers.
    // Press and release fall on the same pixel, so the point is not dragged.
    QTest::mousePress(&app.Vtl, Qt::LeftButton, Qt::NoModifier, places[i]);
    QTest::mouseRelease(&app.Vtl, Qt::LeftButton, Qt::NoModifier, places[i]);
  }
}

TEST_F(HistoryTest, UndoAllThenRedoAllBringsTheWholeDesignBack) {
  PlaceMixedDesign(*app);
  const QImage design = Snapshot();
  // Without this an empty picture would pass the comparison at the end, having nothing to lose.
  ASSERT_GT(LitCount(design), 100);

  Click(app->Status.UndoAll);
  EXPECT_EQ(store().CurrentPoint, 0);
  EXPECT_EQ(store().LayerCount[0], 0);
  // Undo All takes the cursor and the layer's count to 0 but keeps the highest point, which tells
  // Redo All how far to go.
  EXPECT_EQ(store().HighestPoint, 12);
  EXPECT_EQ(LitCount(Snapshot()), 0);

  Click(app->Status.RedoAll);
  EXPECT_EQ(store().CurrentPoint, 12);
  EXPECT_EQ(store().LayerCount[0], 12);
  EXPECT_EQ(DifferingPixels(design, Snapshot()), 0);
}

TEST_F(HistoryTest, ConnectPointsActsOnTheCurrentPointFromTheSecondOn) {
  Place(QPoint(100, 100));
  const QImage one = Snapshot();
  Click(app->Status.ConnectNo);
  EXPECT_EQ(store().NoConnect[0][1], kFalse) << "with one point the click changes nothing";
  EXPECT_EQ(DifferingPixels(one, Snapshot()), 0);

  // The panel remembers the No clicked above even though point 1 was left alone, and the next
  // placement would write it to point 1. Yes puts the choice back first.
  Click(app->Status.ConnectYes);
  Place(QPoint(150, 120));
  // With two points the click writes the flag of the current point at once, without waiting for
  // another placement.
  Click(app->Status.ConnectNo);
  EXPECT_EQ(store().NoConnect[0][2], kTrue);
  Click(app->Status.ConnectYes);
  EXPECT_EQ(store().NoConnect[0][2], kFalse);
}

// The Back box takes a click as a button does: let go outside it, the press is called off.
TEST_F(HistoryTest, BackgroundChangesOnAClickNotOnAPress) {
  // The pick must differ from the black background, or a change of the background could not be
  // seen.
  PickColorAt(1, 1);
  const Color picked = store().PenColor;
  ASSERT_NE(picked, store().BackgroundColor);
  ColorBox* back = app->Status.Background;
  QTest::mousePress(back, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(store().BackgroundColor, 0) << "changed on the press alone";
  // Twenty pixels beyond the right edge is outside the box, so this release cancels the click.
  QTest::mouseRelease(back, Qt::LeftButton, Qt::NoModifier, QPoint(back->width() + 20, 5));
  EXPECT_EQ(store().BackgroundColor, 0) << "changed though the button was let go elsewhere";
  QTest::mousePress(back, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // The release is a pixel away from the press but still inside the box, which is enough for a
  // click.
  QTest::mouseRelease(back, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
  EXPECT_EQ(store().BackgroundColor, picked);
}

TEST_F(HistoryTest, BackgroundRedrawsTheDesignOnThePickedColour) {
  PlaceMixedDesign(*app);
  const QImage onBlack = Snapshot();
  PickColorAt(1, 1);
  const Color picked = store().PenColor;
  ASSERT_NE(picked, 0);
  ASSERT_EQ(store().BackgroundColor, 0) << "a pick alone leaves the background";

  QTest::mouseClick(app->Status.Background, Qt::LeftButton);
  EXPECT_EQ(store().BackgroundColor, picked);
  EXPECT_EQ(app->Status.Background->ShownColor(), picked);
  // Every stroke is back in its own colour; only the background has changed.
  const QImage onPicked = Snapshot();
  // A pixel that was not black before belongs to a stroke and must keep its value; the others must
  // have turned into the picked colour. This relies on no stroke being drawn in black.
  int strokes = 0, mismatches = 0;
  for (int y = 0; y < onBlack.height(); ++y) {
    for (int x = 0; x < onBlack.width(); ++x) {
      const QRgb before = onBlack.pixel(x, y);
      const bool stroke = before != ToPixel(0);
      strokes += stroke ? 1 : 0;
      mismatches += onPicked.pixel(x, y) != (stroke ? before : ToPixel(picked)) ? 1 : 0;
    }
  }
  // Makes sure that there were strokes to compare; a blank picture would also have no mismatches.
  EXPECT_GT(strokes, 100);
  EXPECT_EQ(mismatches, 0);
}

// Two points are placed with different parts, colour and style. Stepping between them must bring
// back the settings stored with the point at the cursor, both in the store's pen and in the
// controls.
TEST_F(HistoryTest, ThePanelFollowsTheCurrentPoint) {
  PickColorAt(120, 150);
  const Color first = store().PenColor;
  SetParts(5);
  UseSwastika();
  Place(QPoint(100, 100));
  PickColorAt(242, 167);
  SetParts(12);
  Click(app->Status.RegularStyle);
  Place(QPoint(200, 120));
  // Placing point 2 used up the break caused by the new number of parts.
  ASSERT_FALSE(store().BreakPending);

  // The scroll bar holds the number of parts negated, so 5 parts is the value -5, while the label
  // beside it shows the plain number.
  auto expectPanel = [&](int parts, Color color, bool bilateral) {
    EXPECT_EQ(app->Status.Repeats->value(), -parts);
    EXPECT_EQ(app->Status.ShowRepeats->text(), QString::number(parts));
    EXPECT_EQ(store().PenColor, color);
    EXPECT_EQ(app->Status.ShowColor->ShownColor(), color);
    EXPECT_EQ(app->Status.RegularStyle->isChecked(), bilateral);
    EXPECT_EQ(app->Status.Swastika->isChecked(), !bilateral);
  };
  // Back at point 1, the panel must show 5 parts, the first colour and the swastika style.
  Click(app->Status.UndoIt);
  expectPanel(5, first, false);
  Click(app->Status.Redo);
  expectPanel(12, kWhite, true);
}

// A file may hold any number as a point's mirror flag; every one but 0 is drawn mirrored, and
// the panel shows the style the point is drawn in.
TEST_F(HistoryTest, ThePanelShowsTheStyleAPointIsDrawnIn) {
  Place(QPoint(100, 100));
  Place(QPoint(200, 120));
  for (const Logical flag : {Logical{1}, Logical{-1}, Logical{2}, Logical{0}}) {
    SCOPED_TRACE(flag);
    // Written straight into the store, because the panel's two buttons cannot produce values such
    // as -1 or 2.
    store().Bilateral[0][1] = flag;
    // Makes point 1 the current point, which is when the panel reads its flag.
    Click(app->Status.UndoIt);
    EXPECT_EQ(app->Status.RegularStyle->isChecked(), flag != 0);
    EXPECT_EQ(app->Status.Swastika->isChecked(), flag == 0);
    // Returns to point 2, so that the next round's Undo lands on point 1 again.
    Click(app->Status.Redo);
  }
}

struct PanelChangeCase {
  // The parts point 1 and point 2 are placed with.
  int firstParts, secondParts;
  // Whether a break is pending once Undo has set the bar back to the first number.
  bool breakAfterUndo;
};
// The text also names the test through PrintToString below, as in 5Then12, so it must stay free of
// spaces and punctuation.
void PrintTo(const PanelChangeCase& c, std::ostream* os) {
  *os << c.firstParts << "Then" << c.secondParts;
}

class PanelChangeTest : public DrawingFixture,
                        public ::testing::WithParamInterface<PanelChangeCase> {};

// Undo sets the bar to the parts of the point it returns to. When that moves the bar, as from 12
// to 5, it counts as a change of parts and leaves a break pending; from 8 to 8 the bar does not
// move and no break arises.
TEST_P(PanelChangeTest, SettingTheBarFromAPointIsAChangeOnlyWhenItDiffers) {
  const PanelChangeCase& c = GetParam();
  SetParts(c.firstParts);
  Place(QPoint(100, 100));
  SetParts(c.secondParts);
  Place(QPoint(200, 120));
  // Clear before the Undo, so a break seen afterwards comes from the Undo.
  ASSERT_FALSE(store().BreakPending);

  Click(app->Status.UndoIt);
  EXPECT_EQ(store().BreakPending, c.breakAfterUndo);
  EXPECT_EQ(app->Status.ShowRepeats->text(), QString::number(c.firstParts));
}

INSTANTIATE_TEST_SUITE_P(Parts, PanelChangeTest,
                         ::testing::Values(PanelChangeCase{8, 8, false},
                                           PanelChangeCase{5, 12, true},
                                           PanelChangeCase{12, 5, true}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(HistoryTest, TheNumberOfPartsStaysWithinOneAndNinetyNine) {
  QScrollBar* bar = app->Status.Repeats;
  EXPECT_EQ(app->Status.ShowRepeats->text(), "8");
  // From 8 it takes 91 steps to reach 99, so 120 presses also push against the limit. The bar
  // holds the negated number, which is why the key that lowers its value raises the parts.
  for (int i = 0; i < 120; ++i) QTest::keyClick(bar, Qt::Key_Up);
  EXPECT_EQ(app->Status.ShowRepeats->text(), "99") << "the up arrow raises the number";
  EXPECT_EQ(bar->value(), -99);
  // A page step at the limit must not leap past it either.
  QTest::keyClick(bar, Qt::Key_PageUp);
  EXPECT_EQ(bar->value(), -99);
  for (int i = 0; i < 120; ++i) QTest::keyClick(bar, Qt::Key_Down);
  EXPECT_EQ(app->Status.ShowRepeats->text(), "1");
  EXPECT_EQ(bar->value(), -1);
  QTest::keyClick(bar, Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), -1);

  // The number on the bar is the one stored with the next point.
  Place(QPoint(100, 100));
  EXPECT_EQ(store().PointRepeats[0][1], 1);
}

// Fills the store with values that Clear must reset, next to two that it must keep, then checks
// both groups, the windows and the history.
TEST_F(HistoryTest, ClearStartsOverFromNothing) {
  PlaceMixedDesign(*app);
  DesignStore& s = store();
  s.SavePath = "/tmp/a.vtl";
  s.SaveTitle = "A";
  s.LoadPath = "/tmp/a.vtl";
  s.DesignTitle = "A";
  // This title and the load dialog's folder below outlive Clear; the other names go back to
  // untitled.
  s.LoadTitle = "kept";
  s.LoadDialogPath = "/kept";
  // A link to a piece and a second layer with points, which Clear must remove along with layer 0.
  s.PointLink[0][3] = 1;
  s.LayerCount[1] = 4;
  s.CommittedLayers = s.LastLayer = 1;
  // A keyboard placement in progress ends too.
  Press(50, 50);
  Key(Qt::Key_Right);
  ASSERT_TRUE(s.KeyboardMode);

  // The question is asked while the click is being handled, so its answer has to be queued
  // beforehand.
  services.messageAnswers.push_back(MessageAnswer::No);  // the save question: go on unsaved
  Click(app->Status.ClearIt);
  EXPECT_EQ(s.CurrentPoint, 0);
  EXPECT_EQ(s.LayerCount[0], 0);
  EXPECT_EQ(s.HighestPoint, 0);
  EXPECT_EQ(s.CommittedLayers, 0);
  EXPECT_EQ(s.LastLayer, 0);
  EXPECT_FALSE(s.Modified);
  EXPECT_FALSE(s.Placing);
  EXPECT_FALSE(s.KeyboardMode);
  EXPECT_EQ(app->Status.windowTitle(), "Status                    Mouse Controlled");
  EXPECT_EQ(s.PointLink[0][3], 0);
  EXPECT_EQ(s.LayerCount[1], 0);
  EXPECT_EQ(s.NoConnect[0][8], kFalse);
  // Slot 0 comes before the first point and keeps its flag set on each layer, unlike the slots of
  // real points, which start with it off.
  for (int layer = 0; layer < kLayers; ++layer) EXPECT_EQ(s.NoConnect[layer][0], kTrue);
  for (const std::string* name : {&s.SavePath, &s.SaveTitle, &s.LoadPath, &s.DesignTitle}) {
    EXPECT_EQ(*name, kUntitled);
  }
  EXPECT_EQ(s.LoadTitle, "kept");
  EXPECT_EQ(s.LoadDialogPath, "/kept");
  EXPECT_EQ(app->Vtl.windowTitle(), "Vortalian Design: (untitled)");
  EXPECT_EQ(LitCount(Snapshot()), 0);
  EXPECT_EQ(VisiblePreviewLines(), 0);
  EXPECT_EQ(s.PreviewLineCount, 0);

  // With the highest point back at 0, Redo All finds nothing to bring back and Redo beeps.
  const int beeps = services.beeps;
  Click(app->Status.RedoAll);
  EXPECT_EQ(s.CurrentPoint, 0) << "nothing is left to redo";
  Click(app->Status.Redo);
  EXPECT_EQ(services.beeps, beeps + 1);
}

void ResizeDrawingWindow(App& app, int width, int height) {
  app.Vtl.resize(width, height);
  // Lets pending resize and paint events run, so the caller finds the picture at its new size.
  QApplication::processEvents();
}

TEST_F(HistoryTest, TwoHundredPointsRedrawIdenticallyAfterAResize) {
  const auto places = SeriesOfPlaces(200);
  for (int i = 0; i < 200; ++i) {
    // Changes the parts at indexes 10, 50, 90, 130 and 170, to 4, 8, 12, 16 and 20.
    if (i % 40 == 10) SetParts(3 + i / 10);
    // Swastika at 25 and 125, regular at 75 and 175.
    if (i % 50 == 25) Click(i % 100 == 25 ? app->Status.Swastika : app->Status.RegularStyle);
    if (i % 30 == 15) Click(app->Status.Break);
    // The release decides where a point ends up, so this stores the place seven further on,
    // wrapping round at the end: index 193 is released at place 0.
    DragPlace(places[i], places[(i + 7) % 200]);
  }
  ASSERT_EQ(store().CurrentPoint, 200);
  const QImage drawn = Snapshot();
  const QSize size = drawn.size();

  ResizeDrawingWindow(*app, 520, 300);
  ASSERT_EQ(app->Vtl.Picture().size(), QSize(520, 300));
  EXPECT_GT(LitCount(Snapshot()), 1000) << "the design is redrawn at the new size";
  // Back to the first size, because two pictures can be compared pixel by pixel only at equal
  // sizes.
  ResizeDrawingWindow(*app, size.width(), size.height());
  EXPECT_EQ(store().CurrentPoint, 200);
  EXPECT_EQ(DifferingPixels(drawn, Snapshot()), 0);
}

// A redraw while the keys hold a point: the point stays a preview, and no copy of it is left
// behind in the picture once it moves on.
enum class Redraw { Resize, Background };
void PrintTo(Redraw r, std::ostream* os) {
  *os << (r == Redraw::Resize ? "Resize" : "Background");
}

class RedrawDuringKeysTest : public DrawingFixture, public ::testing::WithParamInterface<Redraw> {};

TEST_P(RedrawDuringKeysTest, LeavesNoStaleStroke) {
  const auto places = SeriesOfPlaces(3);
  for (const QPoint& p : places) Place(p);
  // Starts point 4, which the key below hands to the keyboard; until Space it exists as a preview.
  Press(300, 80);
  Key(Qt::Key_Left);
  ASSERT_TRUE(store().KeyboardMode);

  if (GetParam() == Redraw::Resize) {
    ResizeDrawingWindow(*app, 300, 300);
    // The window's usual size again, so the later steps run at the same scale as the placing.
    ResizeDrawingWindow(*app, 379, 379);
  } else {
    PickColorAt(1, 1);  // a background the white strokes show on
    QTest::mouseClick(app->Status.Background, Qt::LeftButton);
  }
  EXPECT_TRUE(store().Placing);
  EXPECT_TRUE(store().KeyboardMode);
  EXPECT_EQ(store().CurrentPoint, 4);
  // The 8 default parts, each with its mirror image, make 16 lines; a redraw must neither lose nor
  // double them.
  EXPECT_EQ(VisiblePreviewLines(), 16);

  // Twenty steps carry the point far from where it was during the redraw, so a copy wrongly drawn
  // there would not be covered by the final stroke.
  for (int i = 0; i < 20; ++i) Key(Qt::Key_Down);
  Key(Qt::Key_Space);
  ASSERT_FALSE(store().Placing);
  const QImage placed = Snapshot();
  // Redo All builds the picture from the stored points alone, so any leftover stroke shows up as a
  // difference.
  Click(app->Status.RedoAll);
  EXPECT_EQ(DifferingPixels(placed, Snapshot()), 0);
}

INSTANTIATE_TEST_SUITE_P(Redraws, RedrawDuringKeysTest,
                         ::testing::Values(Redraw::Resize, Redraw::Background),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// Redo moves the cursor past a point the keys still hold. That point must be fixed and drawn
// first, or the picture would lack a stroke that the store contains.
TEST_F(HistoryTest, RedoDuringAKeyboardPlacementKeepsThePlacedPointInThePicture) {
  const auto places = SeriesOfPlaces(6);
  for (const QPoint& p : places) Place(p);
  // Leaves points 1 to 4, so the press below overwrites point 5 while the old point 6 stays
  // available to Redo.
  ClickTimes(app->Status.UndoIt, 2);
  Press(330, 60);
  Key(Qt::Key_Right);
  ASSERT_TRUE(store().KeyboardMode);
  ASSERT_EQ(store().CurrentPoint, 5);

  Click(app->Status.Redo);
  EXPECT_EQ(store().CurrentPoint, 6);
  EXPECT_FALSE(store().Placing);
  EXPECT_FALSE(store().KeyboardMode);
  EXPECT_EQ(VisiblePreviewLines(), 0);
  const QImage redone = Snapshot();
  Click(app->Status.RedoAll);
  EXPECT_EQ(DifferingPixels(redone, Snapshot()), 0);
}

}  // namespace
}  // namespace vortalis
