// The program as a whole process: asked to, it closes its drawing window once the first frame
// after start-up is shown, which is what the start-up benchmark times.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

TEST(QuitAfterStart, TheProgramClosesCleanlyAfterItsFirstFrame) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString design = folder.filePath("example.vtl");
  QFile file(design);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(kSampleText));
  file.close();

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("VORTALIS_QUIT_AFTER_START", "1");
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(VORTALIS_BINARY_DIR "/vortalis"), {design});

  const bool finished = program.waitForFinished(30000);
  if (!finished) program.kill();
  ASSERT_TRUE(finished) << "still running";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace vortalis
