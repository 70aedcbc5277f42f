// What vortalis-render does with designs it cannot read and with a wrong command line: the
// status, the one line of complaint, and no output at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>

#include "core/Renderer.h"
#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

enum class Input { Text, Folder, Fifo, Missing, Device };

struct DamagedCase {
  const char* name;
  Input input;
  QByteArray text;
  const char* says;  // part of the complaint
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedDesignTest : public ::testing::TestWithParam<DamagedCase> {
 protected:
  void SetUp() override { EnsureApplication(); }
};

QString MakeInput(const QTemporaryDir& dir, const DamagedCase& c) {
  const QString path = dir.filePath("design.vtl");
  switch (c.input) {
    case Input::Text:
      WriteBytes(path, c.text);
      break;
    case Input::Folder:
      QDir(dir.path()).mkdir("design.vtl");
      break;
    case Input::Fifo:
      mkfifo(path.toLocal8Bit().constData(), 0600);
      break;
    case Input::Missing:
      break;
    case Input::Device:
      return "/dev/zero";
  }
  return path;
}

TEST_P(DamagedDesignTest, FailsWithOneLineNamingTheFileAndWritesNothing) {
  const DamagedCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = MakeInput(dir, c);
  // An output of the same name from before must survive the failed run untouched.
  const QString kept = dir.filePath("kept.png");
  WriteBytes(kept, "from before");
  const QStringList before =
      QDir(dir.path())
          .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);

  for (const QString& output :
       {dir.filePath("new.png"), dir.filePath("new.svg"), dir.filePath("new.vtl"), kept}) {
    const ToolRun run = RunRender({design, output});
    EXPECT_EQ(run.status, 1) << output.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
    EXPECT_TRUE(run.err.endsWith('\n'));
    EXPECT_TRUE(run.err.contains(design.toLocal8Bit())) << run.err.constData();
    EXPECT_TRUE(run.err.contains(c.says)) << run.err.constData();
  }
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
            before)
      << "no output and no temporary file left behind";
  EXPECT_EQ(ReadBytes(kept), "from before");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDesignTest,
    ::testing::Values(
        DamagedCase{"EndsInsideTheDesignsPoints", Input::Text,
                    " 3             0 \r\n 1  2  6  255  0  0 \r\n 3  4  6  255  0  0 \r\n",
                    "line "},
        DamagedCase{"EndsInsideAPiecesPoints", Input::Text,
                    " 1             0 \r\n 1  2  6  255  0  0 \r\n 1  0  1  .5  2 \r\n"
                    " 0  0  4  255  0  0 \r\n",
                    "line "},
        DamagedCase{"PointCountAboveTheTables", Input::Text, " 4097             0 \r\n", "line 1"},
        DamagedCase{"LayerNumberAboveTheTables", Input::Text,
                    " 1             0 \r\n 1  2  6  255  0  0 \r\n 33  0  1  .5  1 \r\n"
                    " 0  0  4  255  0  0 \r\n",
                    "line 3"},
        DamagedCase{"AFolder", Input::Folder, {}, "folder"},
        DamagedCase{"AFifoNobodyWritesTo", Input::Fifo, {}, "not a regular file"},
        DamagedCase{"ADevice", Input::Device, {}, "not a regular file"},
        DamagedCase{"NoSuchFile", Input::Missing, {}, "No such file"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MisuseCase {
  const char* name;
  QStringList args;  // "@" stands for a readable design, "DIR" for the scratch folder
};
void PrintTo(const MisuseCase& c, std::ostream* os) {
  *os << c.name;
}

class MisuseTest : public ::testing::TestWithParam<MisuseCase> {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_P(MisuseTest, ExitsWithTwoAndTheUsageAndWritesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("d.vtl");
  WriteBytes(design, SampleDesign());
  QStringList args;
  for (QString arg : GetParam().args) {
    arg.replace("@", design).replace("DIR", dir.path());
    args << arg;
  }
  const ToolRun run = RunRender(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.contains("Usage: vortalis-render DESIGN.vtl OUTPUT")) << run.err.constData();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"d.vtl"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MisuseTest,
    ::testing::Values(MisuseCase{"NothingAtAll", {}}, MisuseCase{"NoOutput", {"@"}},
                      MisuseCase{"ThreeNames", {"@", "DIR/a.png", "DIR/b.png"}},
                      MisuseCase{"UnknownExtension", {"@", "DIR/a.gif"}},
                      MisuseCase{"NoExtension", {"@", "DIR/picture"}},
                      MisuseCase{"UnknownOption", {"@", "DIR/a.png", "--colour"}},
                      MisuseCase{"SizeWithoutNumber", {"@", "DIR/a.png", "--size"}},
                      MisuseCase{"SizeNotANumber", {"@", "DIR/a.png", "--size", "big"}},
                      MisuseCase{"SizeZero", {"@", "DIR/a.png", "--size", "0"}},
                      MisuseCase{"SizeAboveTheLimit", {"@", "DIR/a.png", "--size", "16385"}},
                      MisuseCase{"SizeWithTrailingText", {"@", "DIR/a.png", "--size=64px"}},
                      MisuseCase{"FramesAsVector", {"@", "DIR/f-%d.svg", "--frames"}},
                      MisuseCase{"FramesWithoutNumber", {"@", "DIR/frame.png", "--frames"}},
                      MisuseCase{"FramesWithTwoNumbers", {"@", "DIR/f-%d-%d.png", "--frames"}},
                      MisuseCase{"FramesWithOtherConversion", {"@", "DIR/f-%s.png", "--frames"}},
                      MisuseCase{"FormatWithoutName", {"@", "DIR/picture", "--format"}},
                      MisuseCase{"FormatUnknown", {"@", "DIR/picture", "--format", "gif"}},
                      MisuseCase{"FormatWithDot", {"@", "DIR/picture", "--format=.png"}},
                      MisuseCase{"FramesInAVectorFormat",
                                 {"@", "DIR/f-%d.png", "--frames", "--format", "svg"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderCommandLine, HelpAndVersionGoToStandardOutput) {
  EnsureApplication();
  const ToolRun help = RunRender({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.startsWith("Usage: vortalis-render DESIGN.vtl OUTPUT"));
  EXPECT_TRUE(help.err.isEmpty());
  const ToolRun version = RunRender({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, QByteArray("vortalis-render " VORTALIS_VERSION "\n"));
}

}  // namespace
}  // namespace vortalis

namespace vortalis {
namespace {

// 32 pieces chained one inside another, each a dot of 99 mirrored parts: far more strokes than
// any drawing command may draw.
QByteArray ChainedPieces() {
  QByteArray text = " 1             0 \r\n 1000  0  99  255  0 -1 \r\n";
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    text += " " + QByteArray::number(layer) + "  " + QByteArray::number(layer - 1) +
            "  1  .5  1 \r\n 300  0  99  65280  0 -1 \r\n";
  }
  return text;
}

TEST(RenderBudget, ATooComplexDesignIsDrawnAsFarAsTheBudgetGoesAndSaysSoOnce) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("chain.vtl"), out = dir.filePath("chain.png");
  WriteBytes(design, ChainedPieces());
  const ToolRun run = RunRender({design, out, "--size", "64"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "vortalis-render: " + design.toLocal8Bit() + ": " + kTooComplexMessage + "\n");
  const QImage picture(out);
  EXPECT_EQ(picture.size(), QSize(64, 64));
}

}  // namespace
}  // namespace vortalis
