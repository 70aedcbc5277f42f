// --animate: the replay in one animated PNG or WebP, one frame per point as --frames draws them,
// the last one held.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <QDir>
#include <QStandardPaths>

#include "tests/support/AppFixture.h"
#include "tests/tools/ApngReader.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

// Renders one example design into a temporary folder that is new for each test, and holds its
// number of points, which the decoded replays must match in frames.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("frames");
    design = ExamplesFolder() + "/bouquet.vtl";
    // The design text opens with its point count, as " 2  0" opens a design of two points; reading
    // it here keeps the tests right if the example changes.
    points = ReadBytes(design).simplified().split(' ').first().toInt();
    ASSERT_GT(points, 2);
  }
  ToolRun Render(const QString& out, const QStringList& options) {
    return RunRender(QStringList{design, out} + options);
  }
  QTemporaryDir dir;
  QString design;
  int points = 0;
};

// Renders the stills first and then the replay at the same size, so each canvas the reader builds
// up can be compared pixel by pixel with the still of the same point.
TEST_F(AnimationTest, ApngPlaysTheFramesOfFramesAndHoldsTheLast) {
  const QStringList size{"--size", "150"};
  ASSERT_EQ(Render(dir.filePath("frames/f-%02d.png"), QStringList{"--frames"} + size).status, 0);
  const QString out = dir.filePath("replay.png");
  // 2.3 s is 229.999... hundredths in a double: the delay must still be 230 of them.
  const ToolRun run = Render(out, QStringList{"--animate", "--fps", "5", "--hold", "2.3"} + size);
  ASSERT_EQ(run.status, 0) << run.err.constData();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();

  const Apng apng = ReadApng(ReadBytes(out));
  ASSERT_TRUE(apng.ok) << apng.error.toStdString();
  EXPECT_EQ(apng.width, 150);
  EXPECT_EQ(apng.declaredFrames, points);
  EXPECT_EQ(apng.plays, 0) << "played over and over";
  ASSERT_EQ(static_cast<int>(apng.frames.size()), points);
  std::int64_t area = 0;
  for (int n = 1; n <= points; ++n) {
    const ApngFrame& frame = apng.frames[n - 1];
    // Stills count from 1 and have two digits: n = 7 compares frames[6] with f-07.png.
    const QImage still(dir.filePath(QString("frames/f-%1.png").arg(n, 2, 10, QChar('0'))));
    EXPECT_EQ(DifferingPixels(frame.canvas, still), 0) << "frame " << n;
    // Five frames a second is 0.2 s each; only the last takes the hold.
    EXPECT_DOUBLE_EQ(frame.delaySeconds, n == points ? 2.3 : 0.2) << "frame " << n;
    area += static_cast<std::int64_t>(frame.width) * frame.height;
  }
  // Whole frames would add up to points * 22,500 pixels, and the sum must stay under half of that:
  // for 10 points, under 112,500.
  EXPECT_LT(area, static_cast<std::int64_t>(points) * 150 * 150 / 2)
      << "frames after the first hold only what changed";

  // A decoder that knows nothing of animation shows the first frame.
  EXPECT_EQ(DifferingPixels(QImage(out), apng.frames.front().canvas), 0);
}

// Only the last canvas is compared, since --smooth without --animate draws just the finished
// picture. No rate or hold is given, which is what brings the defaults checked at the end.
TEST_F(AnimationTest, SmoothApngEndsOnTheSmoothPicture) {
  const QString out = dir.filePath("smooth.png"), still = dir.filePath("still.png");
  ASSERT_EQ(Render(out, {"--animate", "--smooth", "--size", "300"}).status, 0);
  ASSERT_EQ(Render(still, {"--smooth", "--size", "300"}).status, 0);
  const Apng apng = ReadApng(ReadBytes(out));
  ASSERT_TRUE(apng.ok) << apng.error.toStdString();
  ASSERT_EQ(static_cast<int>(apng.frames.size()), points);
  EXPECT_EQ(DifferingPixels(apng.frames.back().canvas, QImage(still)), 0);
  EXPECT_DOUBLE_EQ(apng.frames.front().delaySeconds, 0.1) << "ten frames a second by default";
  EXPECT_DOUBLE_EQ(apng.frames.back().delaySeconds, 3) << "held three seconds by default";
}

// Frames decoded with libwebp's own animation decoder.
struct WebpFrames {
  // Stays true only if every frame decodes; a partial list comes back with false.
  bool ok = false;
  // loops starts at -1 because 0 is a real value, playing without end.
  int width = 0, height = 0, loops = -1;
  std::vector<QImage> frames;
  std::vector<int> ends;  // milliseconds from the start when each frame is over
};

WebpFrames DecodeWebp(const QByteArray& bytes) {
  WebpFrames result;
  // Points into bytes without copying, so bytes must outlive the decoder, which is deleted before
  // the return.
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size())};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return result;
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return result;
  WebPAnimInfo info;
  if (WebPAnimDecoderGetInfo(decoder, &info)) {
    result.width = static_cast<int>(info.canvas_width);
    result.height = static_cast<int>(info.canvas_height);
    result.loops = static_cast<int>(info.loop_count);
    result.ok = true;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
      std::uint8_t* pixels = nullptr;
      int timestamp = 0;
      if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
        result.ok = false;
        break;
      }
      // The image first wraps the decoder's own buffer, which the next call overwrites; the
      // conversion makes the copy that lasts.
      result.frames.push_back(
          QImage(pixels, result.width, result.height, 4 * result.width, QImage::Format_RGBA8888)
              .convertToFormat(QImage::Format_RGB32));
      result.ends.push_back(timestamp);
    }
  }
  WebPAnimDecoderDelete(decoder);
  return result;
}

TEST_F(AnimationTest, WebpPlaysOneFramePerPointAndEndsOnThePlainPicture) {
  const QStringList size{"--size", "160"};
  ASSERT_EQ(Render(dir.filePath("frames/f-%02d.png"), QStringList{"--frames"} + size).status, 0);
  const QString out = dir.filePath("replay.webp");
  const ToolRun run = Render(out, QStringList{"--animate", "--fps", "4", "--hold", "2"} + size);
  ASSERT_EQ(run.status, 0) << run.err.constData();
  const WebpFrames webp = DecodeWebp(ReadBytes(out));
  ASSERT_TRUE(webp.ok);
  EXPECT_EQ(webp.width, 160);
  EXPECT_EQ(webp.loops, 0);
  ASSERT_EQ(static_cast<int>(webp.frames.size()), points);
  for (int n = 1; n <= points; ++n) {
    const QImage still(dir.filePath(QString("frames/f-%1.png").arg(n, 2, 10, QChar('0'))));
    EXPECT_EQ(DifferingPixels(webp.frames[n - 1], still), 0) << "frame " << n;
    // At 4 frames a second a frame lasts 250 ms, and ends add up: frame 3 is over at 750. With 10
    // points the last starts at 2250 and is over at 4250.
    EXPECT_EQ(webp.ends[n - 1], n == points ? (n - 1) * 250 + 2000 : n * 250) << "frame " << n;
  }
}

TEST_F(AnimationTest, SmoothWebpEndsOnTheSmoothPicture) {
  const QString out = dir.filePath("smooth.webp"), still = dir.filePath("still.png");
  ASSERT_EQ(Render(out, {"--animate", "--smooth", "--size", "200"}).status, 0);
  ASSERT_EQ(Render(still, {"--smooth", "--size", "200"}).status, 0);
  const WebpFrames webp = DecodeWebp(ReadBytes(out));
  ASSERT_TRUE(webp.ok);
  ASSERT_EQ(static_cast<int>(webp.frames.size()), points);
  EXPECT_EQ(DifferingPixels(webp.frames.back(), QImage(still)), 0);
}

// Python's imaging library knows APNG as browsers do: it must find every frame, at the size.
// Browsers count a frame's delay in whole milliseconds and play one of 10 ms or less for 100 ms:
// the fastest replay the tool takes (the next values are refused) plays as fast as asked.
TEST_F(AnimationTest, TheFastestReplayIsPlayedAsFastByBrowsers) {
  // Ninety a second asks for 11.1 ms a frame, which cuts to 11 and stays above the 10 ms bound.
  const QStringList fastest{"--animate", "--fps", "90", "--hold", "0.02", "--size", "120"};
  // Cuts to whole milliseconds as a browser does; the tiny addition keeps a product that lands
  // just under a whole number, such as 10.9999999999, from losing a millisecond.
  const auto shownMs = [](double seconds) { return static_cast<int>(seconds * 1000 + 1e-9); };

  const QString apngFile = dir.filePath("fast.png");
  ASSERT_EQ(Render(apngFile, fastest).status, 0);
  const Apng apng = ReadApng(ReadBytes(apngFile));
  ASSERT_TRUE(apng.ok) << apng.error.toStdString();
  ASSERT_EQ(static_cast<int>(apng.frames.size()), points);
  for (int n = 1; n <= points; ++n) {
    EXPECT_GT(shownMs(apng.frames[n - 1].delaySeconds), 10) << "APNG frame " << n;
  }

  const QString webpFile = dir.filePath("fast.webp");
  ASSERT_EQ(Render(webpFile, fastest).status, 0);
  const WebpFrames webp = DecodeWebp(ReadBytes(webpFile));
  ASSERT_TRUE(webp.ok);
  ASSERT_EQ(static_cast<int>(webp.frames.size()), points);
  for (int n = 1; n <= points; ++n) {
    // Ends are times from the start, so a frame's own length is the difference from the one
    // before: ends of 11 and 22 give 11.
    const int start = n == 1 ? 0 : webp.ends[n - 2];
    EXPECT_GT(webp.ends[n - 1] - start, 10) << "WebP frame " << n;
  }
}

TEST_F(AnimationTest, PillowFindsEveryFrameOfTheBouquetAndTheFileIsSmall) {
  const QString python = "/usr/bin/python3";
  if (RunProgram(python, {"-c", "import PIL"}).status != 0) {
    GTEST_SKIP() << "Python's PIL (python3-pil) is missing";
  }
  // Each round overwrites the same file, and the plain, the smooth and the large replay must all
  // stay under 2 MiB.
  for (const QStringList& options :
       {QStringList{}, QStringList{"--smooth"}, QStringList{"--smooth", "--size", "1024"}}) {
    const QString out = dir.filePath("bouquet.png");
    ASSERT_EQ(Render(out, QStringList{"--animate"} + options).status, 0);
    EXPECT_LT(QFileInfo(out).size(), 2 * 1024 * 1024) << options.join(' ').toStdString();
    // Opening reads little more than the headers; the seek and load make Pillow decode through to
    // the last frame.
    const ToolRun pillow = RunProgram(
        python, {"-c",
                 "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                 "print(im.format, im.is_animated, im.n_frames, im.size[0], im.size[1])\n"
                 "im.seek(im.n_frames - 1)\nim.load()\n",
                 out});
    ASSERT_EQ(pillow.status, 0) << pillow.err.constData();
    const int side = options.contains("1024") ? 1024 : 379;
    // %2 stands twice because the picture is square: 10 points without --size expect "PNG True 10
    // 379 379".
    EXPECT_EQ(pillow.out.trimmed(), QString("PNG True %1 %2 %2").arg(points).arg(side).toLatin1());
  }
}

// Tries two ways a target can be out of reach: a folder already has its name, or the folder it
// should go in does not exist.
TEST_F(AnimationTest, AReplayThatCannotBeWrittenSaysWhereAndLeavesNothing) {
  QDir(dir.path()).mkdir("replay.png");  // a folder where the file should go
  for (const char* name : {"replay.png", "missing/replay.webp"}) {
    const ToolRun run = Render(dir.filePath(name), {"--animate"});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_TRUE(run.err.contains(name)) << run.err.constData();
  }
  // Hidden names are listed too, so a temporary file left behind would show.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"frames", "replay.png"}));
  EXPECT_TRUE(QDir(dir.filePath("replay.png")).isEmpty());
}

}  // namespace
}  // namespace vortalis
