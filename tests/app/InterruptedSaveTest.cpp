// A copy ended by SIGTERM or SIGHUP (a logout, a shutdown) in the middle of a save: nothing of
// the save is left behind in the user's folder.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "app/App.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "app/Wiring.h"
#include "core/format/DesignText.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

constexpr const char* kSavingChild = "VORTALIS_SAVING_CHILD";
constexpr const char* kSavingWhat = "VORTALIS_SAVING_WHAT";

// The copy that is stopped: set up as the program sets itself up, it opens the design, draws,
// and saves the design or its picture over and over.
TEST(SavingChild, SavesUntilStopped) {
  const QByteArray folder = qgetenv(kSavingChild);
  if (folder.isEmpty()) GTEST_SKIP() << "runs only as the copy another test stops";
  const bool picture = qgetenv(kSavingWhat) == "picture";
  SetUpProcess();
  EnsureApplication();
  ScriptedServices services;
  App app(services);
  ConnectWindows(app);
  const std::string design = (folder + "/rose.vtl").toStdString();
  Main(app, design);
  for (int i = 0; i < 5; ++i) {
    const QPoint at(50 + 30 * i, 90 + 9 * i);
    QTest::mousePress(&app.Vtl, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&app.Vtl, Qt::LeftButton, Qt::NoModifier, at);
  }
  if (picture) app.Vtl.resize(3000, 3000);  // a picture of 27 MB, some time to write
  QCoreApplication::processEvents();
  std::printf("\nready\n");
  std::fflush(stdout);
  const std::string target = picture ? (folder + "/rose.bmp").toStdString() : design;
  for (;;) {
    services.dialogAnswers = {Chosen(target)};
    QTest::mouseClick(picture ? app.Status.SaveBitMap : app.Status.Save, Qt::LeftButton);
  }
}

struct StopCase {
  const char* label;
  const char* what;
  int signal;
};

class InterruptedSaveTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(InterruptedSaveTest, LeavesNoTemporaryFileBesideTheFile) {
  const StopCase& c = GetParam();
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A design of 4096 points, so that a save takes a while.
  auto store = NewStore();
  for (int i = 1; i <= kMaxPoint; ++i) {
    PutPoint(*store, 0, i, 0.5f * i - 1000, 1000 - 0.25f * i, 64, 255, kFalse, kTrue);
  }
  store->CurrentPoint = store->LayerCount[0] = kMaxPoint;
  const std::string text = WriteDesignText(*store);
  QFile design(dir.filePath("rose.vtl"));
  ASSERT_TRUE(design.open(QIODevice::WriteOnly));
  design.write(text.data(), static_cast<qint64>(text.size()));
  design.close();

  // A file made in the folder is the temporary file of a save that has begun.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.path().toLocal8Bit().constData(), IN_CREATE), 0);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kSavingChild, dir.path());
  environment.insert(kSavingWhat, c.what);
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setWorkingDirectory(dir.path());
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=SavingChild.SavesUntilStopped"});
  QByteArray said;
  while (!said.contains("\nready\n") && child.waitForReadyRead(30000)) said += child.readAll();
  ASSERT_TRUE(said.contains("\nready\n")) << said.constData();
  char events[4096];
  while (::read(watch, events, sizeof events) > 0) {
  }
  pollfd wait{watch, POLLIN, 0};
  ASSERT_EQ(::poll(&wait, 1, 30000), 1) << "no save began";
  ::kill(static_cast<pid_t>(child.processId()), c.signal);
  ASSERT_TRUE(child.waitForFinished(30000));
  ::close(watch);
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the stop did not end the copy";
  const QStringList left =
      QDir(dir.path()).entryList({".vortalis-*"}, QDir::Files | QDir::Hidden | QDir::System);
  EXPECT_TRUE(left.isEmpty()) << "left in the user's folder: " << left.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stops, InterruptedSaveTest,
                         ::testing::Values(StopCase{"SaveBmpSIGTERM", "picture", SIGTERM},
                                           StopCase{"SaveBmpSIGHUP", "picture", SIGHUP},
                                           StopCase{"SaveSIGTERM", "design", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vortalis
