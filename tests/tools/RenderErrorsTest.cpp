// What vortalis-render does with designs it cannot read and with a wrong command line: the
// status, the one line of complaint, and no output at all.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/Renderer.h"
#include "core/format/DesignText.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"
#include "tests/tools/ToolRun.h"
#include "tools/RenderOptions.h"

namespace vortalis {
namespace {

enum class Input { Text, Folder, Fifo, Missing, Device, Huge };

// A sparse file of 100 MB: larger than any design file the window takes.
constexpr qint64 kHugeFileBytes = 100'000'000;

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
    case Input::Huge: {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly) || !file.resize(kHugeFileBytes)) return {};
      break;
    }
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
        DamagedCase{"NoSuchFile", Input::Missing, {}, "No such file"},
        DamagedCase{"LargerThan64MiB", Input::Huge, {}, "is larger than 64 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes that carry no design are forgiven, a complete layer header holding a number too large
// for its field ends the design with one line naming it, and points that cannot be drawn are
// left out with one line counting them: the run goes on, status 0.
struct ForgivenCase {
  const char* name;
  QByteArray text;
  const char* says;  // the line on standard error after the file's name, empty for none
};
void PrintTo(const ForgivenCase& c, std::ostream* os) {
  *os << c.name;
}

class ForgivenDesignTest : public ::testing::TestWithParam<ForgivenCase> {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_P(ForgivenDesignTest, DrawsTheDesignItHoldsAndSaysWhatWasLeftOut) {
  const ForgivenCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("design.vtl"), sound = dir.filePath("sound.vtl");
  WriteBytes(design, c.text);
  WriteBytes(sound, SampleDesign());
  const ToolRun run = RunRender({design, dir.filePath("design.png")});
  EXPECT_EQ(run.status, 0);
  const QByteArray says = c.says;
  EXPECT_EQ(run.err, says.isEmpty()
                         ? QByteArray()
                         : "vortalis-render: " + design.toLocal8Bit() + ": " + says + "\n");
  ASSERT_EQ(RunRender({sound, dir.filePath("sound.png")}).status, 0);
  EXPECT_EQ(DifferingPixels(QImage(dir.filePath("design.png")), QImage(dir.filePath("sound.png"))),
            0);
}

const QByteArray kMisfitLine7 = QByteArray("line 7: ") + kMisfitHeaderText;

// The sample's two points, then `extra` points and the sample's piece on point 2.
QByteArray SampleWithPoints(int extra, const QByteArray& lines) {
  QByteArray text = SampleDesign();
  text.replace(0, 2, " " + QByteArray::number(2 + extra));
  const qsizetype piece = text.indexOf(QByteArray::fromStdString(kSamplePieceLines));
  return text.insert(piece, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForgivenDesignTest,
    ::testing::Values(
        ForgivenCase{"ByteOrderMark", "\xEF\xBB\xBF" + SampleDesign(), ""},
        ForgivenCase{"TrailingNuls", SampleDesign() + QByteArray(100, '\0'), ""},
        ForgivenCase{"TrailingCtrlZ", SampleDesign() + "\x1A", ""},
        ForgivenCase{"TrailingSeparators", SampleDesign() + ", ,\r\n,,\t\r\n", ""},
        ForgivenCase{"AnchorTooWide",
                     SampleDesign() + " 2  1  99999  .5  1 \r\n 0  0  4  255  0  0 \r\n",
                     kMisfitLine7.constData()},
        ForgivenCase{"ScaleBeyondAFloat",
                     SampleDesign() + " 2  1  1  1e39  1 \r\n 0  0  4  255  0  0 \r\n",
                     kMisfitLine7.constData()},
        ForgivenCase{"MisfitHeaderCutShort", SampleDesign() + " 2  1  99999 ", ""},
        ForgivenCase{"APointOfNoParts", SampleWithPoints(1, " 10  10  0  255  0 -1 \r\n"),
                     "1 point left out: no parts, or too far out to draw"},
        ForgivenCase{
            "NoPartsAndTooFarOut",
            SampleWithPoints(2, " 10  10  0  255  0 -1 \r\n 3E+38  3E+38  6  255  0 -1 \r\n"),
            "2 points left out: no parts, or too far out to draw"}),
    [](const auto& info) { return std::string(info.param.name); });

// A point of a piece fails at every copy of the point the piece hangs on, and is still counted
// as the one point of the design it is.
TEST(RenderLeftOut, APiecesPointOfNoPartsIsOnePointLeftOut) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("design.vtl");
  QByteArray text = SampleDesign();
  const QByteArray pieceFirstPoint = " 0  0  4  16711680  0  0 ";
  ASSERT_TRUE(text.contains(pieceFirstPoint));
  WriteBytes(design, text.replace(pieceFirstPoint, " 0  0  0  16711680  0  0 "));
  const ToolRun run = RunRender({design, dir.filePath("design.png")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "vortalis-render: " + design.toLocal8Bit() +
                         ": 1 point left out: no parts, or too far out to draw\n");
}

// The tool run by `process` may hold this many megabytes of address space at most.
void LimitAddressSpace(QProcess& process, rlim_t megabytes) {
  process.setChildProcessModifier([megabytes] {
    const rlimit limit{megabytes << 20, megabytes << 20};
    setrlimit(RLIMIT_AS, &limit);
  });
}

// The tool refuses a 100 MB file before reading it: under a limit of 50 MB of address space,
// where reading it whole would fail, it still gives its status and its one line.
TEST(RenderLimits, AHugeFileIsRefusedWithoutReadingIt) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("huge.vtl");
  {
    QFile file(design);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kHugeFileBytes));  // sparse: nothing is written
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers reserve terabytes of address space
  LimitAddressSpace(process, 50);
#endif
  process.start(RenderPath(), {design, dir.filePath("huge.png")});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_EQ(process.readAllStandardError(),
            "vortalis-render: " + design.toLocal8Bit() +
                ": is larger than 64 MiB, too large for a design file\n");
  EXPECT_FALSE(QFile::exists(dir.filePath("huge.png")));
}

// 4096 points of 99 mirrored parts all over the canvas in 23 colours taken in turn, so that no two
// strokes of one colour meet: its vector files hold 811,008 separate segments.
QByteArray ScatteredDesign() {
  QByteArray text = " 4096  0 \r\n";
  std::uint32_t random = 12345;
  auto next = [&] {
    random = random * 1103515245u + 12345u;
    return static_cast<int>((random >> 8) % 5600) - 2800;
  };
  for (int i = 0; i < 4096; ++i) {
    text += " " + QByteArray::number(next()) + " " + QByteArray::number(next()) + "  99  " +
            QByteArray::number(0x010203 * (i % 23 + 1)) + "  0 -1 \r\n";
  }
  return text;
}

struct MemoryCase {
  const char* name;
  QByteArray (*design)();
  const char* output;
  QStringList options;
};
void PrintTo(const MemoryCase& c, std::ostream* os) {
  *os << c.name;
}

class OutOfMemoryTest : public ::testing::TestWithParam<MemoryCase> {
 protected:
  void SetUp() override { EnsureApplication(); }
};

// Out of memory under a limit of 60 MB of address space: a 4096-pixel picture alone needs 64 MB,
// and the plotter file of the scattered design holds more. The tool says so with its status and
// leaves neither the output nor a temporary file; without the limit the same conversion works.
TEST_P(OutOfMemoryTest, IsToldAndLeavesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
#endif
  const MemoryCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("d.vtl");
  WriteBytes(design, c.design());
  const QStringList args = QStringList{design, dir.filePath(c.output)} + c.options;
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  LimitAddressSpace(process, 60);
  process.start(RenderPath(), args);
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_EQ(process.readAllStandardError(), "vortalis-render: not enough memory\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"d.vtl"});

  QProcess unlimited;
  unlimited.start(RenderPath(), args);
  ASSERT_TRUE(unlimited.waitForFinished(60000));
  EXPECT_EQ(unlimited.exitCode(), 0) << unlimited.readAllStandardError().toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath(c.output)));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutOfMemoryTest,
    ::testing::Values(MemoryCase{"Picture", SampleDesign, "big.png", {"--size", "4096"}},
                      MemoryCase{"PlotterFile", ScatteredDesign, "big.svg", {}}),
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
    ::testing::Values(
        MisuseCase{"NothingAtAll", {}}, MisuseCase{"NoOutput", {"@"}},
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
        MisuseCase{"SmoothVector", {"@", "DIR/a.svg", "--smooth"}},
        MisuseCase{"LineWidthWithoutSmooth", {"@", "DIR/a.png", "--line-width", "2"}},
        MisuseCase{"LineWidthZero", {"@", "DIR/a.png", "--smooth", "--line-width=0"}},
        MisuseCase{"LineWidthNotANumber", {"@", "DIR/a.png", "--smooth", "--line-width", "nan"}},
        MisuseCase{"AnimateBmp", {"@", "DIR/a.bmp", "--animate"}},
        MisuseCase{"AnimateAndFrames", {"@", "DIR/f-%d.png", "--frames", "--animate"}},
        MisuseCase{"WebpWithoutAnimate", {"@", "DIR/a.webp"}},
        MisuseCase{"WebpAboveItsLimit", {"@", "DIR/a.webp", "--animate", "--size", "16384"}},
        MisuseCase{"FpsWithoutAnimate", {"@", "DIR/a.png", "--fps", "5"}},
        MisuseCase{"FpsZero", {"@", "DIR/a.png", "--animate", "--fps", "0"}},
        MisuseCase{"FpsFraction", {"@", "DIR/a.png", "--animate", "--fps", "2.5"}},
        MisuseCase{"FpsFasterThanBrowsersPlay", {"@", "DIR/a.png", "--animate", "--fps", "91"}},
        MisuseCase{"HoldShorterThanBrowsersPlay",
                   {"@", "DIR/a.png", "--animate", "--hold", "0.019"}},
        MisuseCase{"HoldNegative", {"@", "DIR/a.png", "--animate", "--hold", "-1"}},
        MisuseCase{"HoldWithoutAnimate", {"@", "DIR/a.png", "--hold", "1"}},
        MisuseCase{"PageForAPicture", {"@", "DIR/a.png", "--page", "100"}},
        MisuseCase{"PageAndSize", {"@", "DIR/a.svg", "--page", "100", "--size", "64"}},
        MisuseCase{"PageZero", {"@", "DIR/a.pdf", "--page", "0"}},
        MisuseCase{"PageAboveTheLimit", {"@", "DIR/a.pdf", "--page", "5001"}},
        MisuseCase{"PageInScientificNotation", {"@", "DIR/a.pdf", "--page", "1e2"}},
        MisuseCase{"StrokeWidthWithoutPage", {"@", "DIR/a.svg", "--stroke-width", "1"}},
        MisuseCase{"StrokeWidthWithoutNumber",
                   {"@", "DIR/a.svg", "--page", "100", "--stroke-width"}},
        MisuseCase{"FormatWithoutName", {"@", "DIR/picture", "--format"}},
        MisuseCase{"FormatUnknown", {"@", "DIR/picture", "--format", "gif"}},
        MisuseCase{"FormatWithDot", {"@", "DIR/picture", "--format=.png"}},
        MisuseCase{"FramesInAVectorFormat", {"@", "DIR/f-%d.png", "--frames", "--format", "svg"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The help's limits are the values taken: each end of each range is itself a value to run with.
TEST(RenderCommandLine, EachLimitItselfIsTaken) {
  const std::vector<std::vector<std::string>> cases = {
      {"a.png", "--size", "1"},
      {"a.png", "--size", "16384"},
      {"a.webp", "--animate", "--size", "16383"},
      {"a.png", "--smooth", "--line-width", "0.1"},
      {"a.png", "--smooth", "--line-width", "500"},
      {"a.png", "--animate", "--fps", "1"},
      {"a.png", "--animate", "--fps", "90"},
      {"a.png", "--animate", "--hold", "0.02"},
      {"a.png", "--animate", "--hold", "600"},
      {"a.svg", "--page", "1", "--stroke-width", "0.01"},
      {"a.pdf", "--page", "5000", "--stroke-width", "100"},
  };
  for (std::vector<std::string> args : cases) {
    args.insert(args.begin(), "d.vtl");
    std::string line;
    for (const std::string& arg : args) line += arg + " ";
    const ParseResult parsed = ParseRenderOptions(args);
    EXPECT_EQ(parsed.outcome, ParseOutcome::Run) << line << parsed.problem;
  }
}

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

QByteArray ChainText(int pieces) {
  auto store = std::make_unique<DesignStore>();
  PutChainedPieces(*store, pieces);
  return QByteArray::fromStdString(WriteDesignText(*store));
}

TEST(RenderBudget, OverTheBudgetTheToolDrawsLayer0AndTheShallowPiecesWholeLikeTheWindow) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString over = dir.filePath("four.vtl"), within = dir.filePath("one.vtl");
  WriteBytes(over, ChainText(4));
  WriteBytes(within, ChainText(1));

  const ToolRun cut = RunRender({over, dir.filePath("four.png")});
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.err, "vortalis-render: " + over.toLocal8Bit() + ": " + kTooComplexMessage + "\n");
  const ToolRun whole = RunRender({within, dir.filePath("one.png")});
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.err, "");
  EXPECT_EQ(DifferingPixels(QImage(dir.filePath("four.png")), QImage(dir.filePath("one.png"))), 0);

  // Replayed point by point, the last frame is the same picture, and the line is said once.
  const ToolRun frames = RunRender({over, dir.filePath("f-%02d.png"), "--frames"});
  EXPECT_EQ(frames.status, 0);
  EXPECT_EQ(frames.err, cut.err);
  EXPECT_EQ(DifferingPixels(QImage(dir.filePath("f-30.png")), QImage(dir.filePath("one.png"))), 0);
}

}  // namespace
}  // namespace vortalis
