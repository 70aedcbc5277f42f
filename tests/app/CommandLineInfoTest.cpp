// "vortalis --help" and "vortalis --version" answer and exit before any window opens; anything
// else on the command line stays one design name, so a design called "--help" opens as ./--help.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "app/Program.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

struct ProgramRun {
  bool finished = false;
  int status = -1;
  QByteArray out, err;
};

// The program as a user starts it, in a scratch folder. Should it open its windows after all,
// they close after the first frame instead of waiting for a user.
ProgramRun RunVortalis(const QStringList& args, const QString& folder) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("VORTALIS_QUIT_AFTER_START", "1");
  environment.insert("XDG_CACHE_HOME", folder);
  environment.insert("XDG_STATE_HOME", folder);
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(folder);
  program.start(QStringLiteral(VORTALIS_BINARY_DIR "/vortalis"), args);
  ProgramRun run;
  run.finished = program.waitForFinished(30000);
  if (!run.finished) program.kill();
  run.status = program.exitCode();
  run.out = program.readAllStandardOutput();
  run.err = program.readAllStandardError();
  return run;
}

TEST(CommandLineInfo, HelpAndVersionPrintAndExitWithNoWindow) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* help : {"--help", "-h"}) {
    const ProgramRun run = RunVortalis({help}, folder.path());
    ASSERT_TRUE(run.finished) << help;
    EXPECT_EQ(run.status, 0) << help;
    EXPECT_TRUE(run.out.startsWith("Usage: vortalis [DESIGN]\n")) << run.out.constData();
    EXPECT_TRUE(run.out.contains("--version")) << run.out.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
  }
  const ProgramRun version = RunVortalis({"--version"}, folder.path());
  ASSERT_TRUE(version.finished);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, QByteArray("vortalis " VORTALIS_VERSION "\n"));
  EXPECT_TRUE(version.err.isEmpty()) << version.err.constData();
}

TEST(CommandLineInfo, OnlyTheWholeCommandLineAsksForThem) {
  char program[] = "vortalis";
  char help[] = "--help", version[] = "--version", more[] = "rose", path[] = "./--help";
  std::vector<std::vector<char*>> designNames = {
      {program}, {program, path}, {program, help, more}, {program, more, version}};
  for (std::vector<char*>& argv : designNames) {
    EXPECT_FALSE(AnswerInformationRequest(static_cast<int>(argv.size()), argv.data()))
        << CommandLineText(static_cast<int>(argv.size()), argv.data());
  }
}

TEST(CommandLineInfo, ADesignNamedLikeTheOptionOpensByItsPath) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile design(folder.filePath("--help"));
  ASSERT_TRUE(design.open(QIODevice::WriteOnly));
  design.write(QByteArray::fromStdString(kSampleText));
  design.close();
  // An unreadable design would stop at its error message and never close by itself.
  const ProgramRun run = RunVortalis({"./--help"}, folder.path());
  ASSERT_TRUE(run.finished) << "still running: the design did not open";
  EXPECT_EQ(run.status, 0) << run.err.constData();
  EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
}

// Words given apart, as a shell passes a name with a space typed without quotes, are one design
// name with a space between each two.
TEST(CommandLineInfo, SeveralWordsAreOneDesignName) {
  char program[] = "vortalis", first[] = "my", second[] = "rose", third[] = "garden.vtl";
  std::vector<char*> argv = {program, first, second, third};
  EXPECT_EQ(CommandLineText(static_cast<int>(argv.size()), argv.data()), "my rose garden.vtl");

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile design(folder.filePath("my rose garden.vtl"));
  ASSERT_TRUE(design.open(QIODevice::WriteOnly));
  design.write(QByteArray::fromStdString(kSampleText));
  design.close();
  // An unreadable design would stop at its error message and never close by itself.
  const ProgramRun run = RunVortalis({"my", "rose", "garden"}, folder.path());
  ASSERT_TRUE(run.finished) << "still running: the design did not open";
  EXPECT_EQ(run.status, 0) << run.err.constData();
}

// An answer lost to a full disk, or to a standard output closed, is no success, for the
// program and the render tool alike.
TEST(CommandLineInfo, AnAnswerThatCannotBeWrittenIsNoSuccess) {
  for (const bool closed : {false, true}) {
    for (const char* tool : {"vortalis", "vortalis-render"}) {
      for (const char* option : {"--version", "--help"}) {
        QProcess program;
        if (closed) {
          program.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        } else {
          program.setStandardOutputFile("/dev/full");
        }
        program.start(QStringLiteral(VORTALIS_BINARY_DIR "/") + tool, {option});
        ASSERT_TRUE(program.waitForFinished(30000)) << tool << " " << option;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << tool << " " << option;
        EXPECT_EQ(program.exitCode(), 1) << tool << " " << option << ": the text was lost";
        EXPECT_TRUE(program.readAllStandardError().contains("could not be written"))
            << tool << " " << option;
      }
    }
  }
}

}  // namespace
}  // namespace vortalis
