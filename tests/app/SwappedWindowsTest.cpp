// The composite window and the control panel take each other's place: the second click of a
// double-click on one's button lands on whatever of the other is now under the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

class SwappedWindowsTest : public AppFixture {
 protected:
  // The place of `a` in its window that `b` covers in its own, in window coordinates.
  static QPoint Overlap(QWidget* a, QWidget* b) {
    const QRect first(a->mapTo(a->window(), QPoint(0, 0)), a->size());
    const QRect second(b->mapTo(b->window(), QPoint(0, 0)), b->size());
    return (first & second).center();
  }
  // Through the window, as the window system delivers a click.
  static void ClickAt(QWidget* window, const QPoint& at) {
    ASSERT_NE(window->childAt(at), nullptr);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
};

TEST_F(SwappedWindowsTest, TheSecondClickOfADoubleClickOnOkRunsNothingOfThePanel) {
  Start();
  store().PenColor = 0x00FFFFFF;
  PlacePointAt(100, 100);
  PlacePointAt(200, 150);
  Click(app->Status.Composite);
  QApplication::processEvents();
  ASSERT_TRUE(app->Compost.isVisible());
  QTest::qWait(QApplication::doubleClickInterval() + 50);  // OK clicked on its own
  // Part of OK lies where the panel's "Back" box comes back, which takes the pen's colour.
  const QPoint at = Overlap(app->Compost.OK, app->Status.Background);
  const Color background = store().BackgroundColor;
  ClickAt(&app->Compost, at);
  ASSERT_TRUE(app->Status.isVisible());
  ClickAt(&app->Status, at);
  EXPECT_EQ(store().BackgroundColor, background) << "the double-click on OK set the background";

  // A click of its own, once the double-click time is over, is the panel's as ever.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  ClickAt(&app->Status, at);
  EXPECT_EQ(store().BackgroundColor, store().PenColor);
}

TEST_F(SwappedWindowsTest, TheDroppedClickLeavesNoFocusOnTheControlUnderIt) {
  Start();
  Click(app->Status.Composite);
  QApplication::processEvents();
  QTest::qWait(QApplication::doubleClickInterval() + 50);  // OK clicked on its own
  // Part of OK lies where the panel's Print comes back: a Space would then print.
  const QPoint at = Overlap(app->Compost.OK, app->Status.PrintIt);
  ClickAt(&app->Compost, at);
  ASSERT_TRUE(app->Status.isVisible());
  ClickAt(&app->Status, at);
  EXPECT_EQ(services.prints, 0);
  EXPECT_NE(app->Status.focusWidget(), app->Status.PrintIt) << "the keys went to Print";
}

// The keys were on Print before the composite window opened: the dropped second click on it
// takes nothing from it.
TEST_F(SwappedWindowsTest, TheDroppedClickLeavesTheFocusAControlAlreadyHad) {
  Start();
  app->Status.PrintIt->setFocus();
  ASSERT_EQ(app->Status.focusWidget(), app->Status.PrintIt);
  Click(app->Status.Composite);
  QApplication::processEvents();
  app->Status.PrintIt->setFocus();  // as the panel had it, whatever the click on Composite did
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QPoint at = Overlap(app->Compost.OK, app->Status.PrintIt);
  ClickAt(&app->Compost, at);
  ASSERT_TRUE(app->Status.isVisible());
  ClickAt(&app->Status, at);
  EXPECT_EQ(services.prints, 0);
  EXPECT_EQ(app->Status.focusWidget(), app->Status.PrintIt);
}

// A triple-click, or a nervous third click as quick: OK and Cancel run once, and nothing of
// the panel under them.
TEST_F(SwappedWindowsTest, AThirdQuickClickRunsNothingOfThePanelEither) {
  Start();
  PlacePointAt(100, 100);
  struct Case {
    QPushButton* button;
    QWidget* under;
  };
  for (const Case& c : {Case{app->Compost.OK, app->Status.PrintIt},
                        Case{app->Compost.CancelComp, app->Status.AboutIt}}) {
    Click(app->Status.Composite);
    QApplication::processEvents();
    ASSERT_TRUE(app->Compost.isVisible());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const std::size_t modals = services.modalWindows.size();
    const QPoint at = Overlap(c.button, c.under);
    ClickAt(&app->Compost, at);
    ASSERT_TRUE(app->Status.isVisible());
    ClickAt(&app->Status, at);
    ClickAt(&app->Status, at);
    EXPECT_EQ(services.prints, 0) << "printed";
    EXPECT_EQ(services.modalWindows.size(), modals) << "About opened";
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  }
}

}  // namespace
}  // namespace vortalis
