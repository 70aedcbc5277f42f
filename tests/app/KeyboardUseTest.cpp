// Use without a mouse: where the keys are after a command's dialog, and what Tab reaches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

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
        services.dialogAnswers.push_back(Chosen(
            button == app->Status.LoadIt ? design.toStdString()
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

}  // namespace
}  // namespace vortalis
