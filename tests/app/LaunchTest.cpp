// The program started the way some start it: by su, over ssh, or from a service, where a
// standard stream is closed and Qt has warnings to write, or where no display can be reached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

TEST(LaunchOnX11, StandardErrorClosedStillOpensTheWindows) {
  if (qEnvironmentVariable("VORTALIS_TEST_PLATFORM") != "xcb" ||
      qEnvironmentVariableIsEmpty("DISPLAY")) {
    GTEST_SKIP() << "needs an X server (run under support/under-xvfb.sh)";
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile design(folder.filePath("rose.vtl"));
  ASSERT_TRUE(design.open(QIODevice::WriteOnly));
  design.write(QByteArray::fromStdString(kSampleText));
  design.close();

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VORTALIS_QUIT_AFTER_START", "1");
  environment.insert("XDG_CACHE_HOME", folder.path());
  environment.insert("XDG_STATE_HOME", folder.path());
  environment.insert("QT_QPA_PLATFORM", "xcb");
  // Qt warns of this on standard error before the first window is made.
  environment.remove("XDG_RUNTIME_DIR");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(folder.path());
  program.setChildProcessModifier([] { ::close(STDERR_FILENO); });
  program.start(QStringLiteral(VORTALIS_BINARY_DIR "/vortalis"), {design.fileName()});
  const bool finished = program.waitForFinished(30000);
  if (!finished) program.kill();
  program.waitForFinished(5000);
  EXPECT_TRUE(finished) << "still running after 30 s: the windows never came up";
  EXPECT_EQ(program.exitCode(), 0);
}

// No display to show the windows on: an ordinary failure that says so, not an abort with a core
// dump and advice to reinstall the program.
TEST(Launch, WithoutADisplayToReachFailsAndSaysSo) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* display : {":2971", ""}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_STATE_HOME", folder.path());
    environment.remove("WAYLAND_DISPLAY");
    if (*display) {
      environment.insert("DISPLAY", display);
    } else {
      environment.remove("DISPLAY");
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(VORTALIS_BINARY_DIR "/vortalis"), {});
    ASSERT_TRUE(program.waitForFinished(30000)) << display;
    const QByteArray err = program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << display << "\n" << err.constData();
    EXPECT_EQ(program.exitCode(), 1) << display;
    EXPECT_TRUE(err.contains("could not connect to display")) << err.constData();
    EXPECT_TRUE(err.contains("vortalis: the windows cannot be shown")) << err.constData();
    EXPECT_FALSE(err.contains("Reinstalling")) << err.constData();
  }
}

}  // namespace
}  // namespace vortalis
