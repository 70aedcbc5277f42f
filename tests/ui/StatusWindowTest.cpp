/*
 * Checks the control panel against a table that lists, for each control, its class, caption,
 * container, place and focus number. The table feeds three checks: a parameterized test run once
 * per row, a walk of the focus chain, and a loop over the flat look of the buttons. The remaining
 * tests cover the range of the parts scroll bar, the refusal to close, and text colours under a
 * disabled state or a dark palette. Tests built on the fixture call Start() before they touch app;
 * the dark palette test builds its own panel instead.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

// The order matters: the values index kClassOf, so a new or moved kind needs the same change
// there.
enum class Kind { Button, Label, TextBox, ScrollBar, Frame, Option, ColorBox };

// One expected control. The left and top are relative to the container named in the row, not to
// the panel, as QWidget::geometry() is relative to the parent.
struct ControlRow {
  const char* name;
  Kind kind;
  const char* caption;
  const char* container;
  int left, top, width, height;  // twips
  // Place in the layout's numbering, which also counts labels and frames; TakesFocus drops those
  // rows before the focus test compares, so gaps in the remaining numbers are harmless.
  int focusOrder;
};

// GoogleTest prints a parameter through this operator; without it a failing row would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const ControlRow& c) {
  return os << c.name;
}

// The control panel as its layout table gives it.
const ControlRow kControls[] = {
    {"ClearIt", Kind::Button, "Clear/Start Over", "Status", 45, 30, 1605, 300, 0},
    {"Composite", Kind::Button, "Composite", "Status", 1725, 30, 1125, 300, 1},
    {"Label2", Kind::Label, "Number of Parts", "Status", 2925, 45, 660, 660, 9},
    {"UndoIt", Kind::Button, "Undo", "Status", 45, 390, 940, 300, 2},
    {"Redo", Kind::Button, "Redo", "Status", 1065, 390, 940, 300, 4},
    {"LoadIt", Kind::Button, "Load", "Status", 2130, 390, 720, 300, 6},
    {"UndoAll", Kind::Button, "Undo All", "Status", 45, 750, 940, 300, 3},
    {"RedoAll", Kind::Button, "Redo All", "Status", 1065, 750, 940, 300, 5},
    {"Save", Kind::Button, "Save", "Status", 2130, 750, 720, 300, 7},
    {"ShowRepeats", Kind::TextBox, "8", "Status", 2985, 780, 300, 285, 10},
    {"Repeats", Kind::ScrollBar, "", "Status", 3270, 705, 285, 390, 8},
    {"Clabel", Kind::Frame, " Connect Points ", "Status", 75, 1125, 1725, 915, 15},
    {"ConnectYes", Kind::Option, "Yes ", "Clabel", 450, 210, 700, 315, 17},
    {"ConnectNo", Kind::Option, "No", "Clabel", 450, 525, 700, 360, 16},
    {"Slabel", Kind::Frame, " Vortalis Style ", "Status", 1875, 1125, 1725, 915, 18},
    {"RegularStyle", Kind::Option, "Bilateral", "Slabel", 300, 210, 1125, 315, 19},
    {"Swastika", Kind::Option, "Swastika", "Slabel", 300, 510, 1125, 360, 20},
    {"Break", Kind::Button, "Break", "Status", 45, 2040, 660, 300, 21},
    {"Label1", Kind::Label, "Fore", "Status", 690, 2100, 525, 255, 11},
    {"ShowColor", Kind::ColorBox, "", "Status", 1245, 2070, 405, 270, 13},
    {"SaveBitMap", Kind::Button, "Save BMP", "Status", 1755, 2040, 1140, 300, 23},
    {"Help", Kind::Button, "Help", "Status", 2940, 2040, 640, 300, 24},
    {"PrintIt", Kind::Button, "Print", "Status", 45, 2355, 660, 300, 22},
    {"Label3", Kind::Label, "Back", "Status", 720, 2385, 525, 255, 12},
    {"Background", Kind::ColorBox, "", "Status", 1245, 2355, 405, 270, 14},
    {"ResizeIt", Kind::Button, "Resize", "Status", 1755, 2355, 860, 300, 25},
    {"AboutIt", Kind::Button, "About", "Status", 2655, 2355, 930, 300, 26},
};

// The controls that run something; of the colour boxes, the "Back" box, which a click runs.
bool TakesFocus(const ControlRow& row) {
  // The name is wrapped in std::string because == on two char pointers would compare addresses,
  // not letters.
  return row.kind == Kind::Button || row.kind == Kind::ScrollBar || row.kind == Kind::Option ||
         std::string(row.name) == "Background";
}

// Tries the widget classes that carry text, each with its own getter. A scroll bar matches none of
// them and gives an empty string, which equals the empty caption in its row.
QString CaptionOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

// Qt classes by Kind, in the order of the enum.
const char* const kClassOf[] = {"QPushButton", "QLabel",       "QLineEdit",         "QScrollBar",
                                "QGroupBox",   "QRadioButton", "vortalis::ColorBox"};
// Kind::TextBox, for example, has the value 2 and gives "QLineEdit".
const char* ClassOf(Kind kind) {
  return kClassOf[static_cast<int>(kind)];
}

class StatusControlTest : public AppFixture, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(StatusControlTest, HasItsNameKindCaptionPlaceAndFont) {
  const ControlRow& c = GetParam();
  Start();
  // findChild searches all levels, so it also finds the option buttons inside the two frames; the
  // parent check further down proves which container holds them.
  auto* w = app->Status.findChild<QWidget*>(c.name);
  ASSERT_NE(w, nullptr);
  // inherits() compares by class name and accepts subclasses too.
  EXPECT_TRUE(w->inherits(ClassOf(c.kind))) << w->metaObject()->className();
  EXPECT_EQ(CaptionOf(w).toStdString(), c.caption);
  EXPECT_EQ(w->parentWidget()->objectName().toStdString(), c.container);
  // Pixels are twips / 15.
  EXPECT_EQ(w->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
  // A child counts as visible only when its ancestors are shown, so this also needs the panel to
  // be open after Start().
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->font().bold());
  EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25);
}

// The row's name becomes the test's suffix, so names in the table must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, StatusControlTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

class StatusWindowTest : public AppFixture {};

TEST_F(StatusWindowTest, FocusKeyMovesThroughTheControlsInTheirOrder) {
  Start();
  // A sorted copy, since the table is const and not in focus order.
  std::vector<ControlRow> rows(std::begin(kControls), std::end(kControls));
  std::sort(rows.begin(), rows.end(),
            [](const ControlRow& a, const ControlRow& b) { return a.focusOrder < b.focusOrder; });
  std::vector<std::string> expected;
  for (const ControlRow& r : rows) {
    if (TakesFocus(r)) expected.push_back(r.name);
  }
  std::vector<std::string> chain;
  QWidget* first = app->Status.ClearIt;
  QWidget* w = first;
  do {
    // Disabled controls are passed over, as the Tab key does. Undo and Redo are among the expected
    // names, so they must be enabled even right after the start.
    if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
      chain.push_back(w->objectName().toStdString());
    w = w->nextInFocusChain();
  } while (w != first && chain.size() <= expected.size());
  // The chain is a ring, and the walk starts at ClearIt, whose focus number is 0, so both lists
  // begin at the same control. The size limit ends the walk once one name too many is found, which
  // already makes the lists differ.
  EXPECT_EQ(chain, expected);
}

TEST_F(StatusWindowTest, ControlsHaveTheirLook) {
  Start();
  const StatusWindow& s = app->Status;
  EXPECT_TRUE(s.PartsLabel->wordWrap());
  EXPECT_TRUE(s.PartsLabel->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(s.ForeLabel->alignment() & Qt::AlignRight);
  EXPECT_TRUE(s.BackLabel->alignment() & Qt::AlignRight);
  EXPECT_FALSE(s.ShowRepeats->isEnabled());
  EXPECT_EQ(s.ShowColor->frameShape(), QFrame::Box);
  EXPECT_EQ(s.Background->frameShape(), QFrame::Box);
  EXPECT_EQ(s.Repeats->orientation(), Qt::Vertical);
  // The bar holds the number of parts negated. Its up arrow subtracts, so going from -1 to -2
  // raises the count from 1 to 2.
  EXPECT_EQ(s.Repeats->minimum(), -99);
  EXPECT_EQ(s.Repeats->maximum(), -1);
  EXPECT_EQ(s.Repeats->singleStep(), 1);
  EXPECT_EQ(s.Repeats->pageStep(), 1);
  // Only Resize keeps the ordinary raised look.
  for (const ControlRow& r : kControls) {
    if (r.kind != Kind::Button) continue;
    auto* button = s.findChild<QPushButton*>(r.name);
    EXPECT_EQ(button->isFlat(), std::string(r.name) != "ResizeIt") << r.name;
  }
}

TEST_F(StatusWindowTest, ShowRepeatsStaysReadableThoughDisabled) {
  Start();
  const QPalette& p = app->Status.ShowRepeats->palette();
  // Styles usually grey out disabled text; here the disabled text must have the same colour as the
  // panel's active text.
  EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text),
            app->Status.palette().color(QPalette::Active, QPalette::WindowText));
}

TEST_F(StatusWindowTest, RepeatsCannotLeaveOneToNinetyNine) {
  Start();
  QScrollBar* bar = app->Status.Repeats;
  bar->setValue(-99);
  // Already at the minimum, so the step is clamped and the count stays at 99.
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
  EXPECT_EQ(bar->value(), -99);
  EXPECT_EQ(app->Status.ShowRepeats->text(), "99");
  bar->setValue(-1);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), -1);
  EXPECT_EQ(app->Status.ShowRepeats->text(), "1");
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // up raises the number of parts
  EXPECT_EQ(app->Status.ShowRepeats->text(), "2");
}

TEST_F(StatusWindowTest, PanelAndColourWindowCannotBeClosed) {
  Start();
  // close() returns false when the window refuses the close event; the visibility checks then
  // confirm that it was not hidden either.
  EXPECT_FALSE(app->Status.close());
  EXPECT_FALSE(app->Colors.close());
  EXPECT_TRUE(app->Status.isVisible());
  EXPECT_TRUE(app->Colors.isVisible());
  for (const QWidget* w :
       {static_cast<QWidget*>(&app->Status), static_cast<QWidget*>(&app->Colors)}) {
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint) << w->objectName().toStdString();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());  // not sizable
  }
}

// The desktop turns dark while the program runs: the part count follows the panel's text.
TEST(StatusWindowColours, ThePartCountStaysReadableWhenTheDesktopTurnsDark) {
  EnsureApplication();
  // The application palette is shared by the whole process, so it is kept here and put back for
  // later tests.
  const QPalette before = QApplication::palette();
  // Built before the palette changes, so the test covers a panel that must follow the change, not
  // one created dark.
  StatusWindow status;
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  QApplication::setPalette(dark);
  QApplication::processEvents();
  // Both values are read while the dark palette is in force, before it is restored. Text of 0xee
  // on 0x30 gives 238 - 48 = 190, well over 100; black text left from a light desktop would be
  // only 48 away and fail.
  const int number =
      status.ShowRepeats->palette().color(QPalette::Disabled, QPalette::Text).lightness();
  const int ground = status.palette().color(QPalette::Window).lightness();
  QApplication::setPalette(before);
  EXPECT_GT(std::abs(number - ground), 100) << "a number of " << number << " on " << ground;
}

}  // namespace
}  // namespace vortalis
