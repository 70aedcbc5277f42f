// The resize dialog, the help windows and the About window as built: frames, places, texts that
// fit their controls, the order of the steps, and their icon.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "tests/support/AppFixture.h"
#include "ui/AboutWindow.h"
#include "ui/AdvHelpWindow.h"
#include "ui/CompHelpWindow.h"
#include "ui/HelpFormWindow.h"
#include "ui/Icons.h"
#include "ui/ResizeWindow.h"

namespace vortalis {
namespace {

// Builds the program's secondary windows afresh in each test that needs them and inspects the
// widgets directly, without showing a window or running an event loop. The tests share nothing but
// the application object, which SetUp makes sure of before a test body runs, because Qt cannot
// construct a widget without one. Text is measured with the font each control really has, and
// colours are read from rendered images, so those results depend on the fonts and style of the
// machine.
class DialogWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

// One row of the table below. The window pointer is borrowed: the windows are locals declared
// before the table, so they outlive it.
struct Expected {
  QWidget* window;
  const char* name;
  const char* caption;
  QRect place;  // client area in pixels
  // fixed means the minimum and maximum sizes are equal; minMax stands for both title bar buttons
  // together. A false helpIcon only skips the icon comparison and says nothing about which icon
  // the window has.
  bool fixed, minMax, helpIcon;
};

TEST_F(DialogWindowsTest, FramesCaptionsAndPlaces) {
  ResizeWindow resize;
  HelpFormWindow help;
  AdvHelpWindow adv;
  CompHelpWindow comp;
  AboutWindow about;
  const Expected cases[] = {
      {&resize, "ResizeVtl", "Resize Design", {384, 178, 162, 131}, false, true, false},
      {&help, "HelpForm", "Vortalian Design: Help", {72, 53, 496, 379}, true, false, true},
      {&adv, "AdvHelp", "Advanced Vortalian Design: Help", {72, 53, 496, 379}, true, false, true},
      {&comp,
       "CompHelp",
       "Composite Vortalian Design: Help",
       {73, 149, 496, 207},
       true,
       false,
       true},
      {&about, "About", "Vortalis", {184, 112, 265, 290}, true, false, true},
  };
  const QImage helpIcon = HelpIconImage();
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.name);
    QWidget& w = *e.window;
    EXPECT_EQ(w.objectName(), e.name);
    EXPECT_EQ(w.windowTitle(), e.caption);
    EXPECT_FALSE(w.isVisible());
    // The expected rectangles are x, y, width, height, so {384, 178, 162, 131} is a window 162
    // wide and 131 high, not one that ends at (162, 131).
    EXPECT_EQ(QRect(w.pos(), w.size()), e.place);
    EXPECT_EQ(w.minimumSize() == w.maximumSize(), e.fixed);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(bool(w.windowFlags() & Qt::WindowMaximizeButtonHint), e.minMax);
    EXPECT_EQ(bool(w.windowFlags() & Qt::WindowMinimizeButtonHint), e.minMax);
    if (e.helpIcon) {
      // Images of different formats do not compare equal in Qt, so the pixmap is converted before
      // it is held against the drawn icon.
      EXPECT_EQ(w.windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32),
                helpIcon);
    }
  }
  EXPECT_TRUE(about.findChildren<QPushButton*>().isEmpty()) << "the close box is the only way out";
}

// Every label and button shows its whole text in the fonts at hand, wrapped where it may wrap.
TEST_F(DialogWindowsTest, EveryTextFitsItsControl) {
  std::unique_ptr<QWidget> windows[] = {
      std::make_unique<ResizeWindow>(), std::make_unique<HelpFormWindow>(),
      std::make_unique<AdvHelpWindow>(), std::make_unique<CompHelpWindow>(),
      std::make_unique<AboutWindow>()};
  for (const auto& window : windows) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
      SCOPED_TRACE(label->text().toStdString());
      const QRect room = label->contentsRect();
      // boundingRect lays the text out within room but returns a larger rectangle when it does not
      // fit, which is what makes the containment check below fail.
      const QRect needed =
          QFontMetrics(label->font())
              .boundingRect(room, label->alignment() | Qt::TextWordWrap, label->text());
      EXPECT_TRUE(room.contains(needed))
          << window->objectName().toStdString() << ": " << needed.width() << "x" << needed.height()
          << " in " << room.width() << "x" << room.height();
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->text().toStdString());
      // Three pixels on each side are kept for the button's border: a 100 by 40 button leaves 94
      // by 34 for its text.
      const QRect room = button->rect().adjusted(3, 3, -3, -3);
      const QRect needed =
          QFontMetrics(button->font())
              .boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, button->text());
      EXPECT_TRUE(room.contains(needed));
    }
  }
}

TEST_F(DialogWindowsTest, ResizeDialogFocusOrderAndButtons) {
  ResizeWindow dialog;
  std::vector<QWidget*> order;
  QWidget* w = dialog.VtlWidth;
  // The focus chain is a ring that also holds widgets Tab skips, hence the filter. The test comes
  // at the end of the loop because the walk starts on the very widget that stops it.
  do {
    if (w->focusPolicy() & Qt::TabFocus) order.push_back(w);
    w = w->nextInFocusChain();
  } while (w != dialog.VtlWidth);
  EXPECT_EQ(order, (std::vector<QWidget*>{dialog.VtlWidth, dialog.VtlHeight, dialog.Apply,
                                          dialog.CancelResize}));
  EXPECT_EQ(dialog.Apply->text(), "Apply these      values");
  EXPECT_EQ(dialog.CancelResize->text(), "CANCEL");
  // In a Qt dialog a default or auto-default button can be pressed by Enter from another control,
  // so both properties must be off.
  for (QPushButton* button : {dialog.Apply, dialog.CancelResize}) {
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
  EXPECT_EQ(dialog.VtlWidth->text(), "0");
  EXPECT_EQ(dialog.VtlHeight->text(), "0");
}

TEST_F(DialogWindowsTest, AdvancedStepsReadInTheOrderOfTheirNumbers) {
  AdvHelpWindow adv;
  // The first two instructions are not numbered steps; they are checked against RubberLineNote
  // below. The vector copies the pointers, so sorting it leaves the order of adv.Instructions
  // intact for the later checks.
  std::vector<QLabel*> steps(adv.Instructions.begin() + 2, adv.Instructions.end());
  std::sort(steps.begin(), steps.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Index 0 must start with "1. "; the full stop and space keep "1" from matching a step 10.
    EXPECT_TRUE(steps[i]->text().startsWith(QString("%1. ").arg(i + 1))) << i;
    EXPECT_EQ(steps[i]->x(), adv.StepsIntro->x());
  }
  // The array is not in reading order: its element 5 is the third step on screen and element 4 the
  // fourth.
  EXPECT_EQ(steps[2], adv.Instructions[5]);
  EXPECT_EQ(steps[3], adv.Instructions[4]);
  EXPECT_EQ(adv.Instructions[0]->x(), adv.RubberLineNote->x());
  EXPECT_EQ(adv.Instructions[1]->x(), adv.RubberLineNote->x());
}

TEST_F(DialogWindowsTest, AboutShowsTheBuildsVersionInsideItsFrame) {
  AboutWindow about;
  EXPECT_EQ(about.Border->geometry(), QRect(16, 16, 233, 257));
  EXPECT_EQ(about.Border->lineWidth(), 3);
  ASSERT_EQ(about.findChildren<QLabel*>().size(), 9);
  // The version comes from the build's macro, so a new version number needs no change here.
  EXPECT_TRUE(std::any_of(about.Lines.begin(), about.Lines.end(),
                          [](QLabel* label) { return label->text().contains(VORTALIS_VERSION); }));
  // Every text stays off the frame's 3-pixel line.
  const QRect inside = about.Border->geometry().adjusted(4, 4, -4, -4);
  for (QLabel* label : about.Lines) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_EQ(label->width(), 213);
    // This rectangle is in the label's own coordinates. Adding label->pos() brings it into those
    // of the frame, whose inner area runs from (20, 20) and is 225 by 249. Only the text has to
    // lie inside it, not the whole label.
    const QRect text = QFontMetrics(label->font())
                           .boundingRect(label->contentsRect(),
                                         label->alignment() | Qt::TextWordWrap, label->text());
    EXPECT_TRUE(inside.contains(text.translated(label->pos())));
  }
}

// Flat as the rest of the help windows, but framed, so they read as buttons and not as text.
TEST_F(DialogWindowsTest, HelpWindowButtonsAreFramed) {
  HelpFormWindow help;
  AdvHelpWindow adv;
  CompHelpWindow comp;
  for (QPushButton* button : {help.Advanced, help.CloseHelp, adv.CloseHelp, comp.CloseHelp}) {
    SCOPED_TRACE(button->window()->objectName().toStdString() + "/" + button->text().toStdString());
    const QImage look = button->grab().toImage();
    // Pixel (4, 4) stands for the button's face, so it must lie inside the border and clear of the
    // text. The middle of each side is then compared with it; for a 100 by 24 button these are (0,
    // 12), (99, 12), (50, 0) and (50, 23).
    const QRgb inside = look.pixel(4, 4);
    const int w = look.width(), h = look.height();
    for (const QPoint edge :
         {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)}) {
      EXPECT_NE(look.pixel(edge), inside) << edge.x() << "," << edge.y();
    }
  }
}

TEST_F(DialogWindowsTest, HelpIconIsARedWedgeWithAGreyAndSilverBand) {
  const QImage icon = HelpIconImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(31, 31)), 0);
  int red = 0, grey = 0, silver = 0, black = 0;
  QPoint highestRed(0, 31);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb p = icon.pixel(x, y);
      // Transparent pixels must be skipped before the alpha is masked off, or those stored as zero
      // would count as black.
      if (qAlpha(p) == 0) continue;
      const QRgb c = p & 0xFFFFFF;
      red += c == 0xFF0000;
      grey += c == 0x808080;
      silver += c == 0xC0C0C0;
      black += c == 0;
      // Rows are scanned from the top and the comparison is strict, so this keeps the leftmost red
      // pixel of the highest red row. Without red above the last row it stays at x = 0 and fails
      // the check below.
      if (c == 0xFF0000 && y < highestRed.y()) highestRed = QPoint(x, y);
    }
  }
  EXPECT_GT(red, grey + silver);
  EXPECT_GT(grey, 0);
  EXPECT_GT(silver, 0);
  EXPECT_GT(black, 0);
  EXPECT_GT(highestRed.x(), 16) << "the wedge points up and to the right";
  EXPECT_NE(icon, DrawingWindowIconImage());
}

}  // namespace
}  // namespace vortalis
