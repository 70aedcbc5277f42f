// --frames: the replay of a design's history, one picture per point.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

// Replays designs with --frames into a folder of their own and checks the pictures and exactly
// which files are there. The main test renders each frame a second way: CutBack shortens the
// design text, an ordinary run draws it, and the two pictures must agree in every pixel. The other
// tests cover how file names are formed and what remains after a failed run. Sources and stills
// stay outside the replay folder, so its listing can be compared whole.
class FramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("replay");
  }
  QTemporaryDir dir;
};

// The design cut back to its first `points` points, pieces kept: what frame `points` shows.
QByteArray CutBack(const QByteArray& design, int points) {
  QList<QByteArray> lines = design.split('\n');
  const int all = lines.first().simplified().split(' ').first().toInt();
  QByteArray cut =
      " " + QByteArray::number(points) + " " + lines.first().simplified().split(' ')[1] + "\r\n";
  for (int i = 1; i < lines.size(); ++i) {
    if (i > points && i <= all) continue;
    cut += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  }
  return cut;
}

TEST_F(FramesTest, FrameNShowsTheDesignUpToPointNWithItsPieces) {
  const QByteArray design = ReadBytes(ExamplesFolder() + "/bouquet.vtl");
  const int points = design.simplified().split(' ').first().toInt();
  ASSERT_GT(points, 2);
  const QString source = dir.filePath("bouquet.vtl");
  WriteBytes(source, design);
  const ToolRun run =
      RunRender({source, dir.filePath("replay/f-%03d.png"), "--frames", "--size", "120"});
  ASSERT_EQ(run.status, 0) << run.err.constData();

  QStringList expected;
  for (int n = 1; n <= points; ++n) expected << QString("f-%1.png").arg(n, 3, 10, QChar('0'));
  // Hidden files are listed too, so a leftover temporary file would fail this as surely as a
  // missing frame.
  EXPECT_EQ(QDir(dir.filePath("replay")).entryList(QDir::Files | QDir::Hidden), expected);

  QImage previous;
  for (int n = 1; n <= points; ++n) {
    const QString cut = dir.filePath(QString("cut-%1.vtl").arg(n));
    WriteBytes(cut, CutBack(design, n));
    const QString still = dir.filePath(QString("cut-%1.png").arg(n));
    ASSERT_EQ(RunRender({cut, still, "--size", "120"}).status, 0) << n;
    const QImage frame(dir.filePath("replay/" + expected[n - 1]));
    ASSERT_EQ(frame.size(), QSize(120, 120)) << n;
    EXPECT_EQ(DifferingPixels(frame, QImage(still)), 0) << "frame " << n;
    // Frame 1 has nothing before it to compare with. From frame 2 on, each added point must change
    // at least one pixel.
    if (!previous.isNull()) {
      EXPECT_GT(DifferingPixels(frame, previous), 0) << "frame " << n;
    }
    previous = frame;
  }
}

TEST_F(FramesTest, BmpFramesAndAPercentSignInTheName) {
  const QString design = dir.filePath("sample.vtl");
  WriteBytes(design, SampleDesign());
  // In the pattern %% stands for one percent sign and %d for the frame number, so frame 2 becomes
  // 100%-2.bmp.
  const ToolRun run = RunRender({design, dir.filePath("replay/100%%-%d.bmp"), "--frames"});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  EXPECT_EQ(QDir(dir.filePath("replay")).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"100%-1.bmp", "100%-2.bmp"}));
  EXPECT_EQ(QImage(dir.filePath("replay/100%-2.bmp")).size(), QSize(379, 379));
}

TEST_F(FramesTest, AFrameThatCannotBeWrittenLeavesNoFrameBehind) {
  const QString design = ExamplesFolder() + "/bouquet.vtl";
  // Frame 7 would have to replace a folder.
  QDir(dir.filePath("replay")).mkdir("f-7.png");
  const ToolRun run = RunRender({design, dir.filePath("replay/f-%d.png"), "--frames"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains("f-7.png")) << run.err.constData();
  // The folder itself is listed here, and it must be alone: frames 1 to 6, which come before the
  // failing name, may not remain either. This needs a design of at least 7 points.
  EXPECT_EQ(QDir(dir.filePath("replay"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"f-7.png"});
}

}  // namespace
}  // namespace vortalis
