// Recovery across the life of the program: a clean exit leaves nothing, a start after a crash
// brings the design back, a design named on the command line meets its orphans, and two copies
// at once, one of them killed, keep to their own files. What the file holds and which files a
// start offers are tested with the files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>

#include "app/Startup.h"
#include "app/Wiring.h"
#include "files/DesignFile.h"
#include "files/Recovery.h"
#include "tests/support/DesignSamples.h"
#include "tests/support/RecoveryFixture.h"
#include "ui/QtText.h"

namespace vortalis {
namespace {

TEST_F(RecoveryTest, ACleanExitAndASavedDesignLeaveNoRecoveryFile) {
  Start();
  DrawFivePoints();
  ASSERT_FALSE(RecoveryFiles().isEmpty());
  store().SavePath = (dir.path() + "/kept.vtl").toStdString();
  Logical failure = kFalse;
  WriteDesignFile(*app, failure);
  ASSERT_EQ(failure, kFalse);
  UpdateRecovery(*app);
  EXPECT_TRUE(RecoveryFiles().isEmpty());

  PlacePointAt(200, 200);
  ASSERT_FALSE(RecoveryFiles().isEmpty());
  services.messageAnswers = {MessageAnswer::No};  // exit without saving
  EXPECT_TRUE(app->Vtl.close());
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(RecoveryTest, AfterACrashYesBringsTheDesignBackAsUnsaved) {
  Start();
  DrawFivePoints();
  auto drawn = AsSaved(store());
  const QImage picture = app->Vtl.Picture();
  Crash();

  services.messageAnswers = {MessageAnswer::Yes};
  Start();
  ASSERT_FALSE(services.messages.empty());
  EXPECT_EQ(services.messages[0].text, kRecoveryQuestion);
  EXPECT_EQ(services.messages[0].title, "Vortalis");
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(Q(services.messages[0].detail).section(',', 0, 0), "A design never saved");
  EXPECT_EQ(FirstDifference(*drawn, store()), "");
  EXPECT_TRUE(store().Modified);
  EXPECT_EQ(store().SavePath, kUntitled);
  // The picture shows it: the same pixels as drawing the points did.
  EXPECT_EQ(app->Vtl.Picture(), picture);
  // Kept on as this copy's own, still recoverable should it crash again.
  EXPECT_EQ(RecoveryFiles().size(), 1);
  EXPECT_EQ(FirstDifference(*drawn, *DesignKeptIn(app->recovery.file.Path())), "");
}

// Points undone are kept too: after the crash Redo brings them back as it would have before,
// whether some of the points were undone or every one of them.
TEST_F(RecoveryTest, AfterACrashThePointsUndoneCanStillBeRedone) {
  for (const int undone : {2, 5}) {
    SCOPED_TRACE(std::to_string(undone) + " points undone");
    Start();
    DrawFivePoints();
    for (int i = 0; i < undone; ++i) Click(app->Status.UndoIt);
    ASSERT_EQ(store().CurrentPoint, 5 - undone);
    const auto drawn = NewStore();
    *drawn = store();
    const QImage shown = app->Vtl.Picture();
    Crash();
    services.messageAnswers = {MessageAnswer::Yes};
    Start();
    ASSERT_EQ(RecoveryQuestions(services), 1);
    EXPECT_EQ(store().CurrentPoint, 5 - undone);
    EXPECT_EQ(store().HighestPoint, 5);
    EXPECT_TRUE(app->Vtl.Picture() == shown);
    const int beeps = services.beeps;
    Click(app->Status.RedoAll);
    EXPECT_EQ(services.beeps, beeps);
    EXPECT_EQ(store().CurrentPoint, 5);
    for (int point = 1; point <= 5; ++point) {  // to the seven digits of the file
      EXPECT_FLOAT_EQ(store().PointX[0][point], drawn->PointX[0][point]) << point;
      EXPECT_FLOAT_EQ(store().PointY[0][point], drawn->PointY[0][point]) << point;
    }
    RemoveRecovery(*app);  // the next round starts with nothing to recover
    Crash();
  }
}

TEST_F(RecoveryTest, AfterACrashNoRemovesTheFileAndStartsEmpty) {
  Start();
  DrawFivePoints();
  Crash();
  services.messageAnswers = {MessageAnswer::No};
  Start();
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  EXPECT_EQ(store().CurrentPoint, 0);
}

// Escape or the close box on the question is no answer: the unsaved design stays for the next
// start, which asks again; nothing else is offered meanwhile.
TEST_F(RecoveryTest, AfterACrashTheQuestionLeftUnansweredKeepsTheFile) {
  Start();
  DrawFivePoints();
  Crash();
  AgeFile(PlantOrphan("", 2), 100);  // an older one, not offered this time
  services.messageAnswers = {MessageAnswer::Cancel};
  Start();
  EXPECT_EQ(RecoveryQuestions(services), 1);
  EXPECT_EQ(store().CurrentPoint, 0);
  EXPECT_EQ(RecoveryFiles().size(), 2);
  Crash();
  services.messageAnswers = {MessageAnswer::Yes};
  Start();
  EXPECT_EQ(RecoveryQuestions(services), 1);
  EXPECT_EQ(store().CurrentPoint, 5);
}

TEST_F(RecoveryTest, TheNamesComeBackSoTheSaveQuestionsYesWritesToTheSameFile) {
  const std::string rose = (dir.path() + "/rose.vtl").toStdString();
  services.dialogAnswers = {Chosen(rose)};
  Start();
  DrawFivePoints();
  Click(app->Status.Save);
  ASSERT_FALSE(store().Modified);
  PlacePointAt(300, 250);
  Crash();

  services.messageAnswers = {MessageAnswer::Yes};
  Start();
  ASSERT_EQ(RecoveryQuestions(services), 1);
  EXPECT_NE(services.messages[0].detail.find("Unsaved changes to " + rose), std::string::npos)
      << services.messages[0].detail;
  EXPECT_EQ(store().CurrentPoint, 6);
  EXPECT_EQ(store().SavePath, rose);
  EXPECT_EQ(store().SaveTitle, "Rose");

  services.messageAnswers = {MessageAnswer::Yes};
  EXPECT_TRUE(app->Vtl.close());
  EXPECT_TRUE(services.dialogs.empty()) << "no Save dialog: straight to the file";
  EXPECT_EQ(DesignKeptIn(rose)->CurrentPoint, 6);
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

// A design named on the command line, with an orphan of another file or of that same file.
struct NamedWithOrphanCase {
  const char* label;
  bool orphanOfTheSameFile;
  MessageAnswer answer;
  int points;  // the design shown afterwards: 5 on disk, 3 in the orphan
  bool modified;
  bool orphanKept;
};

class NamedWithOrphanTest : public RecoveryTest,
                            public ::testing::WithParamInterface<NamedWithOrphanCase> {};

TEST_P(NamedWithOrphanTest, OnlyAnOrphanOfTheSameFileIsOfferedFirst) {
  const NamedWithOrphanCase& c = GetParam();
  const std::string rose = (dir.path() + "/rose.vtl").toStdString();
  const std::string other = (dir.path() + "/other.vtl").toStdString();
  QFile file(Q(rose));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(DesignOf(5)));
  file.close();
  const std::string orphan = PlantOrphan(c.orphanOfTheSameFile ? rose : other, 3);
  const std::string orphanText = Bytes(orphan);

  services.messageAnswers = {c.answer};
  Start((dir.path() + "/ROSE").toStdString());  // the command-line forms find rose.vtl

  EXPECT_EQ(RecoveryQuestions(services), c.orphanOfTheSameFile ? 1 : 0);
  if (c.orphanOfTheSameFile) {
    EXPECT_NE(services.messages[0].detail.find(rose), std::string::npos);
  }
  EXPECT_EQ(store().CurrentPoint, c.points);
  EXPECT_EQ(store().Modified, c.modified);
  // Either way the names are those of the file named.
  EXPECT_EQ(store().LoadPath, rose);
  EXPECT_EQ(store().SavePath, rose);
  EXPECT_EQ(app->Vtl.windowTitle().toStdString(), "Vortalian Design: " + rose);
  EXPECT_EQ(Bytes(rose), DesignOf(5)) << "the file on disk is not touched";
  EXPECT_EQ(QFile::exists(Q(orphan)), c.orphanKept);
  if (!c.orphanOfTheSameFile) {
    EXPECT_EQ(Bytes(orphan), orphanText);
  }
  if (c.modified) {
    EXPECT_EQ(app->recovery.file.Path(), orphan);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedWithOrphanTest,
    ::testing::Values(NamedWithOrphanCase{"OrphanOfAnotherFileIsKept", false, MessageAnswer::Yes, 5,
                                          false, true},
                      NamedWithOrphanCase{"SameFileYesBringsTheChangesBack", true,
                                          MessageAnswer::Yes, 3, true, true},
                      NamedWithOrphanCase{"SameFileNoOpensTheFileAndRemovesTheOrphan", true,
                                          MessageAnswer::No, 5, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Two copies at once, for real: the first is this test program started again on the child test
// below, so it begins with a clean slate rather than a fork of a process that already runs Qt.
// It opens a design, draws seven points, says "ready" and waits to be killed.
constexpr const char* kChildVariable = "VORTALIS_RECOVERY_CHILD";
constexpr int kChildPoints = 7;

void DrawSevenPoints(App& app) {
  for (int i = 0; i < kChildPoints; ++i) {
    const QPoint at(50 + 30 * i, 90 + 9 * i);
    QTest::mousePress(&app.Vtl, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&app.Vtl, Qt::LeftButton, Qt::NoModifier, at);
  }
}

void ExpectTheSevenPoints(App& app) {
  ASSERT_EQ(app.store.CurrentPoint, kChildPoints);
  for (int i = 0; i < kChildPoints; ++i) {
    EXPECT_NEAR(app.store.PointX[0][i + 1], app.Vtl.UnitsX(50 + 30 * i) - 2902, 0.01) << i;
    EXPECT_NEAR(app.store.PointY[0][i + 1], app.Vtl.UnitsY(90 + 9 * i) - 2902, 0.01) << i;
  }
}

TEST(RecoveryChild, OpensADesignDrawsAndWaitsToBeKilled) {
  const QByteArray design = qgetenv(kChildVariable);
  if (design.isEmpty()) GTEST_SKIP() << "runs only as the first copy of a test of two";
  EnsureApplication();
  ScriptedServices services;
  App app(services);
  ConnectWindows(app);
  Main(app, design.toStdString());
  DrawSevenPoints(app);
  std::printf("\nready\n");
  std::fflush(stdout);
  for (;;) ::pause();
}

struct SecondCopyCase {
  const char* label;
  std::deque<MessageAnswer> answers;  // to every question the second copy is asked
  bool draws;
};

class TwoCopiesTest : public RecoveryTest, public ::testing::WithParamInterface<SecondCopyCase> {
 protected:
  void TearDown() override {
    if (first.state() != QProcess::NotRunning) {
      first.kill();
      first.waitForFinished();
    }
    RecoveryTest::TearDown();
  }
  QProcess first;
};

TEST_P(TwoCopiesTest, TheSecondNeverTouchesTheFirstsFileAndAfterAKillItComesBack) {
  const SecondCopyCase& c = GetParam();
  const std::string firstDesign = (dir.path() + "/first.vtl").toStdString();
  QFile design(Q(firstDesign));
  ASSERT_TRUE(design.open(QIODevice::WriteOnly));
  design.write(QByteArray::fromStdString(DesignOf(0)));
  design.close();
  // And the file of a copy that crashed earlier, which the second copy is asked about.
  const std::string planted = PlantOrphan((dir.path() + "/planted.vtl").toStdString(), 2);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildVariable, Q(firstDesign));
  first.setProcessEnvironment(environment);
  first.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=RecoveryChild.OpensADesignDrawsAndWaitsToBeKilled"});
  QByteArray said;
  while (!said.contains("\nready\n") && first.waitForReadyRead(30000)) said += first.readAll();
  ASSERT_TRUE(said.contains("\nready\n")) << said.constData();

  QStringList files = RecoveryFiles();
  files.removeAll(Q(planted).section('/', -1));
  ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
  const std::string firstsFile = RecoveryFolder() + "/" + files[0].toStdString();
  const std::string firstsText = Bytes(firstsFile);

  services.messageAnswers = c.answers;
  Start();
  ASSERT_EQ(RecoveryQuestions(services), 1) << "asked about the crashed copy's file only";
  EXPECT_NE(services.messages[0].detail.find("planted.vtl"), std::string::npos);
  if (c.draws) {
    PlacePointAt(120, 80);
    PlacePointAt(140, 60);
  }
  EXPECT_TRUE(app->Vtl.close());
  EXPECT_EQ(Bytes(firstsFile), firstsText) << "the first copy's file is as it wrote it";
  EXPECT_EQ(RecoveryFiles(), QStringList{files[0]}) << "the second's own file went at its exit";

  first.kill();  // SIGKILL: no clean exit of any kind
  ASSERT_TRUE(first.waitForFinished(30000));
  EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);

  Crash();
  services.messageAnswers = {MessageAnswer::Yes};
  Start();
  ASSERT_EQ(RecoveryQuestions(services), 1);
  EXPECT_NE(services.messages[0].detail.find(firstDesign), std::string::npos);
  ExpectTheSevenPoints(*app);
  EXPECT_TRUE(store().Modified);
  EXPECT_EQ(store().SavePath, firstDesign);
}

INSTANTIATE_TEST_SUITE_P(
    Second, TwoCopiesTest,
    ::testing::Values(SecondCopyCase{"AnswersNo", {MessageAnswer::No, MessageAnswer::No}, true},
                      SecondCopyCase{"AnswersYes", {MessageAnswer::Yes, MessageAnswer::Yes}, true},
                      SecondCopyCase{"ExitsAtOnce", {}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The same with fork and exec: a process that draws and is killed, then a new start that
// answers Yes.
constexpr const char* kKilledVariable = "VORTALIS_RECOVERY_KILLED";

TEST(RecoveryAfterKill, DrawsAndIsKilled) {
  if (qEnvironmentVariableIsEmpty(kKilledVariable)) {
    GTEST_SKIP() << "runs only as the killed child";
  }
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
    setenv(kKilledVariable, "1", 1);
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
  ExpectTheSevenPoints(app);
}

}  // namespace
}  // namespace vortalis
