// The recovery file: written after every change, removed on a clean exit or once the design is
// saved, and offered back at the next start after a crash.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/format/DesignText.h"
#include "files/DesignFile.h"
#include "files/Recovery.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

bool RecoveryFileExists() {
  return QFile::exists(QString::fromStdString(RecoveryFilePath()));
}

// The design as the file format keeps it (positions to seven significant digits).
std::unique_ptr<DesignStore> AsSaved(const DesignStore& store) {
  auto saved = NewStore();
  EXPECT_TRUE(ReadDesignText(WriteDesignText(store), *saved).ok);
  return saved;
}

class RecoveryTest : public AppFixture {
 protected:
  void DrawFivePoints() {
    store().PenColor = 0xFFFFFF;  // white on black, so the strokes show
    for (int i = 0; i < 5; ++i) PlacePointAt(60 + 40 * i, 100 + 17 * i);
  }
};

TEST_F(RecoveryTest, EveryStrokeKeepsTheDesignInTheRecoveryFile) {
  Start();
  EXPECT_FALSE(RecoveryFileExists());
  DrawFivePoints();
  ASSERT_TRUE(RecoveryFileExists());
  QFile file(QString::fromStdString(RecoveryFilePath()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  auto kept = NewStore();
  const QByteArray text = file.readAll();
  ASSERT_TRUE(ReadDesignText(std::string_view(text.constData(), text.size()), *kept).ok);
  EXPECT_EQ(FirstDifference(*AsSaved(store()), *kept), "");

  Click(app->Status.UndoIt);  // an undo is a change too
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray after = file.readAll();
  ASSERT_TRUE(ReadDesignText(std::string_view(after.constData(), after.size()), *kept).ok);
  EXPECT_EQ(kept->CurrentPoint, 4);
}

TEST_F(RecoveryTest, ACleanExitAndASavedDesignLeaveNoRecoveryFile) {
  Start();
  DrawFivePoints();
  ASSERT_TRUE(RecoveryFileExists());
  QTemporaryDir dir;
  store().SavePath = (dir.path() + "/kept.vtl").toStdString();
  Logical failure = kFalse;
  WriteDesignFile(*app, failure);
  ASSERT_EQ(failure, kFalse);
  UpdateRecovery(*app);
  EXPECT_FALSE(RecoveryFileExists());

  PlacePointAt(200, 200);
  ASSERT_TRUE(RecoveryFileExists());
  services.messageAnswers = {MessageAnswer::No};  // exit without saving
  EXPECT_TRUE(app->Vtl.close());
  EXPECT_FALSE(RecoveryFileExists());
}

TEST_F(RecoveryTest, AfterACrashYesBringsTheDesignBackAsUnsaved) {
  Start();
  DrawFivePoints();
  auto drawn = AsSaved(store());
  const QImage picture = app->Vtl.Picture();
  app.reset();  // no clean exit: the file stays behind

  services.messages.clear();
  services.messageAnswers = {MessageAnswer::Yes};
  Start();
  ASSERT_FALSE(services.messages.empty());
  EXPECT_EQ(services.messages[0].text, kRecoveryQuestion);
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(FirstDifference(*drawn, store()), "");
  EXPECT_TRUE(store().Modified);
  EXPECT_EQ(store().SavePath, kUntitled);
  // The picture shows it: the same pixels as drawing the points did.
  EXPECT_EQ(app->Vtl.Picture(), picture);
}

TEST_F(RecoveryTest, AfterACrashNoRemovesTheFileAndStartsEmpty) {
  Start();
  DrawFivePoints();
  app.reset();
  services.messageAnswers = {MessageAnswer::No};
  Start();
  EXPECT_FALSE(RecoveryFileExists());
  EXPECT_EQ(store().CurrentPoint, 0);
}

// The real thing: a process that draws and is killed, then a new start that answers Yes. The
// killed process is this test program started again on the test below, so it begins with a
// clean slate rather than a fork of a process that already runs Qt.
constexpr const char* kChildVariable = "VORTALIS_RECOVERY_CHILD";

void DrawSevenPoints(App& app) {
  for (int i = 0; i < 7; ++i) {
    const QPoint at(50 + 30 * i, 90 + 9 * i);
    QTest::mousePress(&app.Vtl, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&app.Vtl, Qt::LeftButton, Qt::NoModifier, at);
  }
}

TEST(RecoveryAfterKill, DrawsAndIsKilled) {
  if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs only as the killed child";
  EnsureApplication();
  ScriptedServices services;
  App app(services);
  ConnectWindows(app);
  Main(app, "");
  DrawSevenPoints(app);
  raise(SIGKILL);
}

TEST(RecoveryAfterKill, AKilledProcessLosesNothing) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv(kChildVariable, "1", 1);
    execl("/proc/self/exe", "test_app", "--gtest_filter=RecoveryAfterKill.DrawsAndIsKilled",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  EnsureApplication();
  ScriptedServices services;
  services.messageAnswers = {MessageAnswer::Yes};
  App app(services);
  ConnectWindows(app);
  Main(app, "");
  ASSERT_EQ(app.store.CurrentPoint, 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(app.store.PointX[0][i + 1], app.Vtl.UnitsX(50 + 30 * i) - 2902, 0.01) << i;
    EXPECT_NEAR(app.store.PointY[0][i + 1], app.Vtl.UnitsY(90 + 9 * i) - 2902, 0.01) << i;
  }
}

}  // namespace
}  // namespace vortalis
