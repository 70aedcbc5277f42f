// Use without a mouse: where the keys are after a command's dialog, and what Tab reaches.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

class KeyboardUse : public AppFixture {
 protected:
  void FocusOnPanel(QWidget* control) {
    app->Status.activateWindow();
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), control);
  }
  static std::string NameOf(QWidget* widget) {
    if (!widget) return "nothing";
    return widget->objectName().toStdString() + (widget->isWindow() ? " (a whole window)" : "");
  }
};

// Space on a button that opens a file dialog, then the dialog chosen from or cancelled: the
// focus is back on that button, so the next Tab goes on from it and Space opens it again.
TEST_F(KeyboardUse, AfterAFileDialogTheFocusIsBackOnItsButton) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("star.vtl");
  {
    QFile file(design);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(" 2  0 \r\n 40 -25  8  255  0 -1 \r\n 80 -50  8  255  0 -1 \r\n");
  }
  Start();
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "a design chosen" : "the dialog cancelled");
    for (QWidget* button : {static_cast<QWidget*>(app->Status.LoadIt),
                            static_cast<QWidget*>(app->Status.SaveBitMap)}) {
      FocusOnPanel(button);
      if (chosen) {
        services.dialogAnswers.push_back(Chosen(button == app->Status.LoadIt
                                                    ? design.toStdString()
                                                    : dir.filePath("picture.bmp").toStdString()));
      }
      QTest::keyClick(button, Qt::Key_Space);
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), button)
          << NameOf(button) << ": the focus went to " << NameOf(QApplication::focusWidget());
    }
  }
  EXPECT_EQ(store().CurrentPoint, 2) << "the design was loaded";
}

// The save question is a window of its own: active while it asks, gone once answered, and the
// window system gives the panel back only a moment later.
void AskInAWindowOfItsOwn() {
  QWidget question;
  question.setWindowTitle("question");
  question.show();
  question.activateWindow();
  QApplication::processEvents();
  question.hide();
  QApplication::processEvents();
}

// Clear/Start Over on a changed, untitled design, Yes to saving it, and the Save dialog
// cancelled: the keys stay with the panel's button, not with the colour window the dialog
// leaves active, where no key reaches a control.
TEST_F(KeyboardUse, ASaveDialogAfterTheSaveQuestionGivesTheKeysBackToThePanel) {
  Start();
  PlacePointAt(100, 100);
  ASSERT_TRUE(store().Modified);
  FocusOnPanel(app->Status.ClearIt);
  services.messageActions.push_back(AskInAWindowOfItsOwn);
  services.messageAnswers.push_back(MessageAnswer::Yes);
  QTest::keyClick(app->Status.ClearIt, Qt::Key_Space);
  QApplication::processEvents();
  ASSERT_EQ(services.messages.size(), 1u);
  ASSERT_EQ(services.dialogs.size(), 1u) << "the Save dialog, cancelled";
  ASSERT_EQ(store().CurrentPoint, 1) << "nothing cleared";
  EXPECT_EQ(QApplication::activeWindow(), &app->Status)
      << "the keys now go to " << NameOf(QApplication::activeWindow());
  EXPECT_EQ(QApplication::focusWidget(), app->Status.ClearIt)
      << "the focus is on " << NameOf(QApplication::focusWidget());
}

// Tab from the part count goes on to the "Back" box, and Space there does what its click does.
TEST_F(KeyboardUse, TheBackBoxIsReachedByTabAndClickedBySpace) {
  Start();
  QTest::mouseClick(&app->Colors, Qt::LeftButton, Qt::NoModifier, QPoint(242, 167));
  const Color pen = store().PenColor;
  ASSERT_NE(pen, store().BackgroundColor);
  FocusOnPanel(app->Status.Repeats);
  QTest::keyClick(app->Status.Repeats, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), app->Status.Background)
      << "Tab went to " << NameOf(QApplication::focusWidget());
  QTest::keyClick(app->Status.Background, Qt::Key_Space);
  EXPECT_EQ(store().BackgroundColor, pen);
  EXPECT_EQ(app->Status.Background->ShownColor(), pen);
}

// On the composite window, Tab from the size box goes on to its arrows, and Up raises the size.
TEST_F(KeyboardUse, ThePieceSizeArrowsAreReachedByTab) {
  Start();
  PlacePointAt(100, 100);
  Click(app->Status.Composite);
  ASSERT_TRUE(app->Compost.isVisible());
  app->Compost.activateWindow();
  QApplication::processEvents();
  app->Compost.ShowSize->setFocus(Qt::TabFocusReason);
  QTest::keyClick(app->Compost.ShowSize, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), app->Compost.SizeBar)
      << "Tab went to " << NameOf(QApplication::focusWidget());
  QTest::keyClick(app->Compost.SizeBar, Qt::Key_Up);
  EXPECT_EQ(app->Compost.ShowSize->text(), "0.3");
}

// Where the style draws no focus on a control, the program does: the picture of each of these
// differs with the focus on it and off it.
TEST_F(KeyboardUse, TheFocusCanBeSeenOnTheScrollBarsAndTheBackBox) {
  Start();
  PlacePointAt(100, 100);
  const auto seen = [](QWidget* control, QWidget* elsewhere) {
    control->window()->activateWindow();
    QApplication::processEvents();
    control->setFocus(Qt::TabFocusReason);
    const QImage focused = control->grab().toImage();
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage unfocused = control->grab().toImage();
    return focused != unfocused;
  };
  // A button's focus shows, so the grabs can tell.
  ASSERT_TRUE(seen(app->Status.UndoIt, app->Status.Break));
  EXPECT_TRUE(seen(app->Status.Repeats, app->Status.Break)) << "the part count";
  EXPECT_TRUE(seen(app->Status.Background, app->Status.Break)) << "the Back box";
  Click(app->Status.Composite);
  ASSERT_TRUE(app->Compost.isVisible());
  EXPECT_TRUE(seen(app->Compost.SizeBar, app->Compost.HelpComp)) << "the piece's size";
}

QAccessibleInterface* Described(QWidget* control) {
  return QAccessible::queryAccessibleInterface(control);
}

// A screen reader names every control that has no caption of its own by the caption beside it.
TEST_F(KeyboardUse, EveryControlWithoutACaptionHasANameToSpeak) {
  Start();
  struct Named {
    QWidget* control;
    const char* name;
  };
  const std::vector<Named> controls = {
      {app->Status.Repeats, "Number of Parts"}, {app->Status.ShowRepeats, "Number of Parts"},
      {app->Status.ShowColor, "Fore"},          {app->Status.Background, "Back"},
      {app->ResizeVtl.VtlWidth, "Width"},       {app->ResizeVtl.VtlHeight, "Height"},
      {app->Compost.ShowSize, "Size"},          {app->Compost.SizeBar, "Size"}};
  for (const Named& c : controls) {
    QAccessibleInterface* described = Described(c.control);
    ASSERT_NE(described, nullptr) << NameOf(c.control);
    EXPECT_EQ(described->text(QAccessible::Name), c.name) << NameOf(c.control);
  }
}

// The scroll bars run backwards; a screen reader is told the number they set, and a number it
// sets lands as that number.
TEST_F(KeyboardUse, TheScrollBarsSpeakTheNumbersTheySet) {
  Start();
  QAccessibleInterface* parts = Described(app->Status.Repeats);
  ASSERT_NE(parts, nullptr);
  QAccessibleValueInterface* partsValue = parts->valueInterface();
  ASSERT_NE(partsValue, nullptr);
  EXPECT_EQ(parts->text(QAccessible::Value), "8");
  EXPECT_EQ(partsValue->currentValue().toDouble(), 8);
  EXPECT_EQ(partsValue->minimumValue().toDouble(), 1);
  EXPECT_EQ(partsValue->maximumValue().toDouble(), 99);
  FocusOnPanel(app->Status.Repeats);
  QTest::keyClick(app->Status.Repeats, Qt::Key_Up);
  EXPECT_EQ(parts->text(QAccessible::Value), "9");
  partsValue->setCurrentValue(20);
  EXPECT_EQ(app->Status.ShowRepeats->text(), "20") << "the panel shows what the reader set";

  PlacePointAt(100, 100);
  Click(app->Status.Composite);
  ASSERT_TRUE(app->Compost.isVisible());
  QAccessibleInterface* size = Described(app->Compost.SizeBar);
  ASSERT_NE(size, nullptr);
  ASSERT_NE(size->valueInterface(), nullptr);
  EXPECT_EQ(size->text(QAccessible::Value), "0.25");
  EXPECT_DOUBLE_EQ(size->valueInterface()->maximumValue().toDouble(), 2);
}

// The "Back" box is a button to a screen reader, whose press makes the pen colour the background;
// both boxes tell the colour they show.
TEST_F(KeyboardUse, TheColourBoxesTellTheirColourAndTheBackBoxCanBePressed) {
  Start();
  QTest::mouseClick(&app->Colors, Qt::LeftButton, Qt::NoModifier, QPoint(242, 167));
  const Color pen = store().PenColor;
  QAccessibleInterface* fore = Described(app->Status.ShowColor);
  QAccessibleInterface* back = Described(app->Status.Background);
  ASSERT_NE(fore, nullptr);
  ASSERT_NE(back, nullptr);
  const QColor shown = app->Status.ShowColor->palette().color(QPalette::Window);
  EXPECT_TRUE(fore->text(QAccessible::Description)
                  .contains(QString("red %1, green %2, blue %3")
                                .arg(shown.red())
                                .arg(shown.green())
                                .arg(shown.blue())))
      << fore->text(QAccessible::Description).toStdString();
  EXPECT_EQ(fore->role(), QAccessible::StaticText);
  EXPECT_EQ(back->role(), QAccessible::Button);
  ASSERT_NE(back->actionInterface(), nullptr);
  ASSERT_TRUE(
      back->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(store().BackgroundColor, pen);
}

// The resize dialog and the About window hold all input while open: a screen reader is told
// they are dialogs, and while one is open, that it holds the input.
TEST_F(KeyboardUse, TheWindowsThatHoldAllInputAreDialogsToAScreenReader) {
  Start();
  for (QWidget* window :
       {static_cast<QWidget*>(&app->ResizeVtl), static_cast<QWidget*>(&app->About)}) {
    QAccessibleInterface* described = Described(window);
    ASSERT_NE(described, nullptr) << NameOf(window);
    EXPECT_EQ(described->role(), QAccessible::Dialog) << NameOf(window);
  }
  bool modalWhileOpen = false;
  services.modalActions.push_back([&](QWidget& window) {
    modalWhileOpen = Described(&window)->state().modal;
    Click(app->ResizeVtl.CancelResize);
  });
  Click(app->Status.ResizeIt);
  EXPECT_TRUE(modalWhileOpen);
}

// Exit from the drawing window, Yes to saving, and the Save dialog cancelled: the keys go back to
// the drawing window, not to the panel's button an earlier command ran from; also when the
// drawing window gets a new size while the question is up, which runs a command of its own.
class KeyboardUseAtExit : public KeyboardUse, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyboardUseAtExit, TheSaveDialogGivesTheKeysBackToTheDrawingWindow) {
  const bool resized = GetParam();
  Start();
  PlacePointAt(100, 100);
  ASSERT_TRUE(store().Modified);
  FocusOnPanel(app->Status.Redo);
  QTest::keyClick(app->Status.Redo, Qt::Key_Space);  // nothing to bring back: a beep
  app->Vtl.activateWindow();
  app->Vtl.setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &app->Vtl);
  services.messageActions.push_back([this, resized] {
    AskInAWindowOfItsOwn();
    if (resized) {
      app->Vtl.resize(app->Vtl.width() + 20, app->Vtl.height() + 20);
      QApplication::processEvents();
    }
  });
  services.messageAnswers.push_back(MessageAnswer::Yes);
  app->Vtl.close();
  QApplication::processEvents();
  ASSERT_EQ(services.dialogs.size(), 1u) << "the Save dialog, cancelled";
  ASSERT_TRUE(app->Vtl.isVisible()) << "Exit called off";
  EXPECT_EQ(QApplication::activeWindow(), &app->Vtl)
      << "the keys now go to " << NameOf(QApplication::activeWindow());
}

INSTANTIATE_TEST_SUITE_P(Exit, KeyboardUseAtExit, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "ResizedDuringTheQuestion" : "AsItWas");
});

}  // namespace
}  // namespace vortalis
