// A key that opens a question or a dialog while the mouse is placing a point: the window system
// gives the button's release to the modal window, so the drawing window never sees it. The
// point must still be fixed where the mouse left it and be drawn for good.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <ostream>

#include "app/App.h"
#include "app/Startup.h"
#include "app/Wiring.h"
#include "core/PixelBuffer.h"
#include "document/Canvas.h"
#include "files/Recovery.h"
#include "files/RecoveryFile.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RestrictedRun.h"
#include "tests/support/ScriptedServices.h"

namespace vortalis {
namespace {

// A real modal window stands for each message and file dialog while it is open, and the button
// is let go while it is there; then the scripted answer is given.
class ModalServices : public ScriptedServices {
 public:
  std::function<void()> whileOpen;
  FileDialogResult RunFileDialog(const FileDialogRequest& request) override {
    WhileModal();
    return ScriptedServices::RunFileDialog(request);
  }
  MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                            MessageButtons buttons, const std::string& detail) override {
    WhileModal();
    return ScriptedServices::ShowMessage(text, title, buttons, detail);
  }

 private:
  void WhileModal() {
    QWidget window;
    window.setWindowModality(Qt::ApplicationModal);
    window.resize(100, 100);
    window.show();
    QApplication::processEvents();
    if (whileOpen) whileOpen();
    whileOpen = nullptr;
    QApplication::processEvents();
    window.hide();
  }
};

struct DragCase {
  const char* label;
  Qt::Key key;
  bool asksFirst;  // the design is modified, so a save question comes before anything else
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) {
  return out << c.label;
}

class DragFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    app = std::make_unique<App>(services);
    ConnectWindows(*app);
    Main(*app, "");
    QApplication::processEvents();
    // A white pen on the black ground, one part.
    QTest::mouseClick(&app->Colors, Qt::LeftButton, Qt::NoModifier, QPoint(242, 167));
    app->Status.Repeats->setValue(-1);
    QTest::mouseClick(app->Status.Swastika, Qt::LeftButton);
    app->Vtl.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Vtl));
  }
  void TearDown() override { app.reset(); }

  // Through the window, as the window system delivers them, so that a modal window blocks them.
  void Press(QPoint p) {
    QTest::mousePress(app->Vtl.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
  }
  void Move(QPoint p) { QTest::mouseMove(app->Vtl.windowHandle(), p); }
  void Release(QPoint p) {
    QTest::mouseRelease(app->Vtl.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
  }
  bool Lit(QPoint p) { return app->Vtl.Picture().pixel(p) != ToPixel(app->store.BackgroundColor); }
  std::string SavedPath() const { return scratch.filePath("saved.vtl").toStdString(); }

  ModalServices services;
  std::unique_ptr<App> app;
  QTemporaryDir scratch;
};

class ModalDuringDragTest : public DragFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ModalDuringDragTest, TheDraggedPointIsFixedWhereTheMouseLeftIt) {
  const DragCase& c = GetParam();
  const QPoint a(100, 100), b(250, 100), c2(250, 250);
  Press(a);
  Release(a);
  ASSERT_EQ(app->store.CurrentPoint, 1);
  Press(QPoint(200, 200));
  Move(b);
  ASSERT_TRUE(app->store.Placing);

  // Each question and dialog is answered Cancel, after the button was let go over it.
  services.whileOpen = [&] { Release(b); };
  if (c.asksFirst) services.messageAnswers.push_back(MessageAnswer::Cancel);
  QTest::keyClick(&app->Vtl, c.key, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_TRUE(services.messages.size() + services.dialogs.size() == 1) << "nothing was asked";
  ASSERT_EQ(app->store.CurrentPoint, 2) << "Cancel keeps the design";
  EXPECT_FALSE(app->store.Placing) << "the point is still being placed with no button held";
  EXPECT_TRUE(Lit(QPoint(175, 100))) << "the line to the dragged point is not drawn for good";

  Press(c2);
  Release(c2);
  EXPECT_EQ(app->store.CurrentPoint, 3);
  EXPECT_TRUE(Lit(QPoint(175, 100))) << "the line to the dragged point is missing";
  EXPECT_TRUE(Lit(QPoint(250, 175)));
}

// The close box, or the window manager's close key, asks too; Cancel keeps the program running
// and the point dragged is fixed and drawn as with any other question.
TEST_F(DragFixture, ACancelledCloseFixesTheDraggedPoint) {
  const QPoint a(100, 100), b(250, 100), c(250, 250);
  Press(a);
  Release(a);
  Press(QPoint(200, 200));
  Move(b);
  services.whileOpen = [&] { Release(b); };
  services.messageAnswers.push_back(MessageAnswer::Cancel);
  app->Vtl.windowHandle()->close();
  QApplication::processEvents();
  ASSERT_EQ(services.messages.size(), 1u) << "no save question";
  ASSERT_TRUE(app->Vtl.isVisible());
  EXPECT_FALSE(app->store.Placing);
  EXPECT_TRUE(Lit(QPoint(175, 100))) << "the line to the dragged point is not drawn for good";
  Press(c);
  Release(c);
  EXPECT_EQ(app->store.CurrentPoint, 3);
  const QImage shown = app->Vtl.Picture();
  RedrawTo(*app, app->store.CurrentPoint);
  EXPECT_TRUE(shown == app->Vtl.Picture()) << "the window shows other than a redraw of the design";
}

// Answered No or Yes, the program ends: the release the question took must not place the point
// afterwards, which would leave unsaved changes to be offered back at the next start.
TEST_F(DragFixture, AnExitDuringADragLeavesNothingToRecover) {
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    SCOPED_TRACE(answer == MessageAnswer::No ? "No" : "Yes");
    if (!app) SetUp();
    const QPoint a(100, 100), b(250, 100);
    Press(a);
    Release(a);
    Press(QPoint(200, 200));
    Move(b);
    services.whileOpen = [&] { Release(b); };
    services.messageAnswers.push_back(answer);
    if (answer == MessageAnswer::Yes) services.dialogAnswers.push_back(Chosen(SavedPath()));
    QTest::keyClick(&app->Vtl, Qt::Key_Q, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(app->Vtl.isVisible()) << "the program did not end";
    if (answer == MessageAnswer::Yes) {
      QFile saved(QString::fromStdString(SavedPath()));
      ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
      EXPECT_EQ(saved.readLine().simplified().split(' ').value(0), "2") << "the dragged point";
    }
    app.reset();
    const QStringList left =
        QDir(QString::fromStdString(RecoveryFolder())).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << "a clean exit left " << left.join(", ").toStdString();
    services = ModalServices();
  }
}

// A command run while the question is open (here a new size of the blocked drawing window) does
// not give the release back inside the command that opened it, with the button still held.
TEST_F(DragFixture, ACommandWhileTheDialogIsOpenLeavesThePointWithTheMouse) {
  const QPoint a(100, 100), b(250, 100);
  Press(a);
  Release(a);
  Press(QPoint(200, 200));
  Move(b);
  bool placingWhileOpen = false;
  services.whileOpen = [&] {
    Release(b);
    app->Vtl.resize(app->Vtl.width() + 10, app->Vtl.height());
    QApplication::processEvents();
    placingWhileOpen = app->store.Placing;
  };
  QTest::keyClick(&app->Vtl, Qt::Key_O, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(placingWhileOpen) << "the point was fixed in the middle of the Load";
  EXPECT_FALSE(app->store.Placing) << "and not once the Load was over";
  EXPECT_TRUE(Lit(QPoint(175, 100)));
}

INSTANTIATE_TEST_SUITE_P(Keys, ModalDuringDragTest,
                         ::testing::Values(DragCase{"Load", Qt::Key_O, false},
                                           DragCase{"SaveNeverSaved", Qt::Key_S, false},
                                           DragCase{"SaveBmp", Qt::Key_E, false},
                                           DragCase{"Clear", Qt::Key_N, true},
                                           DragCase{"Exit", Qt::Key_Q, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The recovery file cannot be written at the press that begins a point: the message saying so
// takes the button's release, as any modal window does, and the point is still fixed.
TEST_F(DragFixture, TheRecoveryMessageAtAPressStillFixesThePoint) {
  const QPoint a(100, 100), b(250, 100);
  Press(a);
  Release(a);
  ASSERT_EQ(app->store.CurrentPoint, 1);
  ASSERT_TRUE(app->recovery.file.Held()) << "the recovery file was written at first";
  services.messages.clear();
  services.whileOpen = [&] { Release(b); };
  WithFileSizeLimit(100, [&] {
    Press(b);
    QApplication::processEvents();
  });
  ASSERT_EQ(services.messages.size(), 1u);
  ASSERT_EQ(services.messages[0].text, kRecoveryFailingText);
  EXPECT_FALSE(app->store.Placing) << "the point is still being placed with no button held";
  EXPECT_TRUE(Lit(QPoint(175, 100))) << "the line to the point is not drawn for good";
}

}  // namespace
}  // namespace vortalis
