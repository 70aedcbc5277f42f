// The composite window as the user meets it: its place and controls, the size bar, and what the
// rest of the program does while it is open.
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "document/Canvas.h"
#include "tests/composite/CompositeFixture.h"
#include "tests/support/CommaNumbers.h"
#include "ui/Twips.h"

namespace vortalis {
namespace {

using CompostWindowTest = CompositeFixture;

struct ControlPlace {
  const char* name;
  const char* caption;  // nullptr: no caption to check
  int left, top, width, height;
};

TEST_F(CompostWindowTest, ControlsHaveTheirCaptionsAndPlaces) {
  const ControlPlace places[] = {
      {"LoadItComp", "Load File", 195, 135, 1185, 375},
      {"RedoComp", "Redo", 2280, 135, 1185, 375},
      {"Label1", "Size:", 690, 975, 720, 255},
      {"ShowSize", nullptr, 1410, 945, 585, 285},
      {"SizeBar", nullptr, 1980, 870, 285, 390},
      {"HelpComp", "Help", 1230, 1470, 1185, 375},
      {"OK", "OK", 195, 2175, 1185, 375},
      {"CancelComp", "Cancel", 2280, 2175, 1185, 375},
  };
  CompostWindow& w = app->Compost;
  for (const ControlPlace& p : places) {
    auto* control = w.findChild<QWidget*>(p.name);
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->geometry(), PxRect(p.left, p.top, p.width, p.height)) << p.name;
    EXPECT_TRUE(control->font().bold()) << p.name;
    if (!p.caption) continue;
    QString text = control->property("text").toString();
    EXPECT_EQ(text.toStdString(), p.caption) << p.name;
  }
  EXPECT_EQ(w.SizeLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_FALSE(w.ShowSize->isReadOnly());
  EXPECT_EQ(w.SizeBar->orientation(), Qt::Vertical);
  EXPECT_EQ(w.SizeBar->minimum(), -40);
  EXPECT_EQ(w.SizeBar->maximum(), -1);
  EXPECT_EQ(w.SizeBar->singleStep(), 1);
  EXPECT_EQ(w.SizeBar->pageStep(), 1);
}

TEST_F(CompostWindowTest, TakesThePanelsPlaceAndCannotBeClosed) {
  OpenComposite();
  CompostWindow& w = app->Compost;
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(app->Status.isVisible());
  EXPECT_EQ(w.windowTitle().toStdString(), "Composite (From File)");
  EXPECT_EQ(w.size(), QSize(Px(3690), Px(2715)));
  EXPECT_EQ(w.pos(), app->Status.pos());
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  w.close();
  EXPECT_TRUE(w.isVisible());
  // Closing the drawing window ends the program, and the composite window goes with it.
  app->Vtl.close();
  EXPECT_FALSE(w.isVisible());
}

// Clicks on one of the bar's arrows, found where the style draws them.
void ClickArrow(QScrollBar* bar, QStyle::SubControl arrow) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.subControls = QStyle::SC_All;
  const QRect place = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar);
  ASSERT_FALSE(place.isEmpty());
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
}

TEST_F(CompostWindowTest, SizeBarStepsByAWholeTwentiethBetweenItsEnds) {
  CompostWindow& w = app->Compost;
  OpenComposite();
  EXPECT_EQ(w.ShowSize->text(), "0.25");
  EXPECT_EQ(w.SizeBar->value(), -5);

  ClickArrow(w.SizeBar, QStyle::SC_ScrollBarSubLine);  // the top arrow raises the size
  EXPECT_EQ(w.ShowSize->text(), "0.3");
  ClickArrow(w.SizeBar, QStyle::SC_ScrollBarAddLine);
  EXPECT_EQ(w.ShowSize->text(), "0.25");

  const char* down[] = {"0.2", "0.15", "0.1", "0.05", "0.05"};
  for (const char* expected : down) {
    ClickArrow(w.SizeBar, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(w.ShowSize->text().toStdString(), expected);
  }
  EXPECT_EQ(w.SizeBar->value(), -1);

  w.SizeBar->setValue(-40);
  EXPECT_EQ(w.ShowSize->text(), "2");
  ClickArrow(w.SizeBar, QStyle::SC_ScrollBarSubLine);
  EXPECT_EQ(w.ShowSize->text(), "2");
}

TEST_F(CompostWindowTest, EveryOpeningStartsAtAQuarter) {
  CompostWindow& w = app->Compost;
  for (QPushButton* way_out : {w.OK, w.CancelComp}) {
    OpenComposite();
    w.SizeBar->setValue(-17);
    TypeSize("3.5");
    Click(way_out);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(app->Status.isVisible());
    OpenComposite();
    EXPECT_EQ(w.ShowSize->text(), "0.25");
    EXPECT_EQ(w.SizeBar->value(), -5);
    Click(w.CancelComp);
  }
}

TEST_F(CompostWindowTest, PlacementIsBlockedWhileOpen) {
  PlacePointAt(200, 100);
  ASSERT_EQ(store().CurrentPoint, 1);
  const int beepsBefore = services.beeps;
  OpenComposite();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    Press(250, 250, button);
    Release(250, 250, button);
  }
  EXPECT_EQ(services.beeps, beepsBefore + 2);
  EXPECT_EQ(store().CurrentPoint, 1);
  EXPECT_FALSE(store().Placing);

  Click(app->Compost.OK);
  PlacePointAt(250, 250);
  EXPECT_EQ(store().CurrentPoint, 2);
}

TEST_F(CompostWindowTest, OpeningEndsAPlacementWhereItIs) {
  Press(200, 100);
  Key(Qt::Key_Left);  // keyboard control
  ASSERT_TRUE(store().KeyboardMode);
  ASSERT_GT(app->Vtl.Surface().VisiblePreviewLines(), 0);
  OpenComposite();
  EXPECT_EQ(app->Vtl.Surface().VisiblePreviewLines(), 0);
  EXPECT_FALSE(store().Placing);
  EXPECT_FALSE(store().KeyboardMode);
  EXPECT_EQ(app->Status.windowTitle().toStdString(), kMouseControlledCaption);
  EXPECT_EQ(store().CurrentPoint, 1);
}

TEST_F(CompostWindowTest, OpeningOnAnEmptyDesignMakesABlackCentrePoint) {
  DesignStore& s = store();
  s.PointX[0][1] = 700;
  s.PointRepeats[0][1] = 9;
  s.PointColor[0][1] = 255;
  s.Bilateral[0][1] = kTrue;
  FillLayer(3, 2, 0, 1);  // hung on the undone point
  FillLayer(4, 1, 3, 2);  // and nested in it
  s.CommittedLayers = 4;
  OpenComposite();
  EXPECT_EQ(s.CurrentPoint, 1);
  EXPECT_EQ(s.LayerCount[0], 1);
  EXPECT_EQ(s.PointX[0][1], 0);
  EXPECT_EQ(s.PointY[0][1], 0);
  EXPECT_EQ(s.PointRepeats[0][1], 1);
  EXPECT_EQ(s.PointColor[0][1], 0);
  EXPECT_EQ(s.Bilateral[0][1], kFalse);
  EXPECT_EQ(s.PointLink[0][1], 0);
  EXPECT_FALSE(s.LayerInUse(3));  // overwritten with its point: nothing could draw it again
  EXPECT_FALSE(s.LayerInUse(4));

  Click(app->Compost.CancelComp);
  EXPECT_EQ(s.CurrentPoint, 1);
  // The centre point counts as placed: undone, Redo brings it back.
  Click(app->Status.UndoIt);
  ASSERT_EQ(s.CurrentPoint, 0);
  Click(app->Status.Redo);
  EXPECT_EQ(s.CurrentPoint, 1);
}

// OK without a piece loaded does not redraw: the centre point shows from the start, on a white
// background where black shows, and it is no change to save.
TEST_F(CompostWindowTest, TheCentrePointShowsAtOnce) {
  store().BackgroundColor = 0xFFFFFF;
  RedrawTo(*app, 0);
  ASSERT_EQ(CountPixels(QColor(Qt::black)), 0);
  OpenComposite();
  EXPECT_GT(CountPixels(QColor(Qt::black)), 0);
  Click(app->Compost.OK);
  const QImage shown = app->Vtl.Picture().copy();
  EXPECT_FALSE(store().Modified);
  RedrawTo(*app, store().CurrentPoint);
  EXPECT_TRUE(shown == app->Vtl.Picture());
}

// A desktop whose numbers have a decimal comma: the box shows the size with a point, and a piece
// loads at the size shown.
TEST_F(CompostWindowTest, TheSizeBoxWorksWhereNumbersHaveADecimalComma) {
  const CommaNumbers comma;
  ASSERT_TRUE(comma.Taken()) << "no locale with a decimal comma could be built";
  FillDesign(3);
  const std::string path = WriteFixture("dot.vtl", DesignFileText({{10, 20, 4, 0x00FF00}}));
  OpenComposite();
  EXPECT_EQ(app->Compost.ShowSize->text().toStdString(), "0.25");
  LoadFile(path);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(store().LastLayer, 1);
  EXPECT_EQ(store().LayerScale[1], 0.25f);
  app->Compost.SizeBar->setValue(-3);
  EXPECT_EQ(app->Compost.ShowSize->text().toStdString(), "0.15");
}

TEST_F(CompostWindowTest, HelpOpensBesideTheCompositeWindow) {
  OpenComposite();
  Click(app->Compost.HelpComp);
  EXPECT_TRUE(app->CompHelp.isVisible());
  EXPECT_TRUE(app->Compost.isVisible());
  EXPECT_TRUE(services.modalWindows.empty() ||
              services.modalWindows.back() != app->CompHelp.objectName().toStdString());
}

}  // namespace
}  // namespace vortalis
