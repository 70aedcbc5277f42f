// The drawing window's close box pressed while a command is running: the window-system event
// lands when the command lets such events through before its dialog opens. Exit comes after the
// command, not in the middle of it under windows it has closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QWindow>

#include "files/RecoveryFile.h"
#include "tests/support/AppFixture.h"
#include "ui/QtText.h"

namespace vortalis {
namespace {

class CloseDuringACommandTest : public AppFixture {
 protected:
  QStringList RecoveryFiles() const {
    return QDir(Q(RecoveryFolder())).entryList(QDir::Files | QDir::Hidden);
  }
  // The close box: the window system's close of the drawing window, waiting in the queue.
  void QueueCloseBox() { QCoreApplication::postEvent(app->Vtl.windowHandle(), new QCloseEvent); }
};

TEST_F(CloseDuringACommandTest, ExitComesAfterLoadAndLeavesNothingToRecover) {
  Start();
  PlacePointAt(100, 100);
  PlacePointAt(200, 120);
  ASSERT_TRUE(store().Modified);
  QueueCloseBox();
  Click(app->Status.LoadIt);  // its dialog is cancelled
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_TRUE(app->Vtl.isVisible()) << "the windows closed while Load was running";
  EXPECT_TRUE(services.messages.empty()) << "asked before Load was over";

  services.messageAnswers.push_back(MessageAnswer::No);  // Exit, throwing the changes away
  QApplication::processEvents();
  ASSERT_EQ(services.messages.size(), 1u) << "the close box was forgotten";
  EXPECT_EQ(services.messages[0].title, "Vortalis: Exit");
  EXPECT_FALSE(app->Vtl.isVisible());
  EXPECT_TRUE(RecoveryFiles().isEmpty()) << "changes thrown away at Exit are offered back: "
                                         << RecoveryFiles().join(", ").toStdString();
}

}  // namespace
}  // namespace vortalis
