// The SVG and the PDF as real renderers draw them (librsvg's rsvg-convert, poppler's pdftoppm)
// against the tool's PNG of the same size: the design in the same place at every size, every
// lit pixel of one within two pixels of a lit pixel of the other, both ways. Skipped, saying
// so, where a renderer is missing.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "tests/support/AppFixture.h"
#include "tests/tools/PictureCompare.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

constexpr double kNear = 2;
// Antialiased edges fade out, and a line much thinner than a pixel leaves only a trace: every
// pixel of the PNG must find some ink of the other picture near it, and every pixel the other
// picture inks clearly, a quarter of the way from the background or more, must find the PNG's.
constexpr int kAnyInk = 0;
constexpr int kClearInk = 64;

struct PictureCase {
  const char* design;  // a demo's name, or "sample"
  int side;
  bool pdf;
  const char* page;  // --page, or nullptr for --size
};
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.design << " " << c.side << (c.pdf ? " pdf" : " svg");
}

class VectorPictureTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
  }
  QTemporaryDir dir;
};

// 0x00BBGGRR.
constexpr int kSampleBackground = 0x00203040;

TEST_P(VectorPictureTest, RenderedPictureHasItsInkWithinTwoPixelsOfThePngs) {
  const PictureCase& c = GetParam();
  const QString renderer = c.pdf ? "pdftoppm" : "rsvg-convert";
  if (QStandardPaths::findExecutable(renderer).isEmpty()) {
    GTEST_SKIP() << renderer.toStdString() << " is missing, so the picture cannot be looked at";
  }
  QString design = ExamplesFolder() + "/" + c.design + ".vtl";
  if (QString(c.design) == "sample") {
    design = dir.filePath("sample.vtl");
    WriteBytes(design, SampleDesignOn(kSampleBackground));
  }
  const QString side = QString::number(c.side);
  const QString png = dir.filePath("tool.png");
  ASSERT_EQ(RunRender({design, png, "--size", side}).status, 0);
  const QString vector = dir.filePath(c.pdf ? "out.pdf" : "out.svg");
  const QStringList size = c.page ? QStringList{"--page", c.page} : QStringList{"--size", side};
  const ToolRun run = RunRender(QStringList{design, vector} + size);
  ASSERT_EQ(run.status, 0) << run.err.constData();

  const QString drawn = dir.filePath("drawn.png");
  const ToolRun rendered = c.pdf ? RunProgram(QStandardPaths::findExecutable(renderer),
                                              {"-png", "-singlefile", "-scale-to-x", side,
                                               "-scale-to-y", side, vector, dir.filePath("drawn")})
                                 : RunProgram(QStandardPaths::findExecutable(renderer),
                                              {"-w", side, "-h", side, "-o", drawn, vector});
  ASSERT_EQ(rendered.status, 0) << rendered.err.constData();

  const QImage tool(png), picture(drawn);
  ASSERT_EQ(picture.size(), tool.size());
  const QRgb background = tool.pixel(0, 0);
  ASSERT_EQ(picture.pixel(0, 0), background) << "the background";
  const LitMask toolInk(tool, background, kAnyInk);
  const LitMask anyInk(picture, background, kAnyInk), clearInk(picture, background, kClearInk);
  ASSERT_GT(toolInk.Count(), 0);
  ASSERT_GT(anyInk.Count(), 0);
  EXPECT_EQ(LitPixelsFarFrom(toolInk, anyInk, kNear), 0)
      << "of the PNG's " << toolInk.Count() << " lit pixels";
  EXPECT_EQ(LitPixelsFarFrom(clearInk, toolInk, kNear), 0)
      << "of the rendered picture's " << clearInk.Count() << " clearly lit pixels";
}

std::vector<PictureCase> Cases() {
  std::vector<PictureCase> cases;
  for (const bool pdf : {false, true}) {
    for (const int side : {64, 200, 379, 640}) {
      for (const char* design : {"sample", "rosette", "starfield"}) {
        cases.push_back({design, side, pdf, nullptr});
      }
    }
    // A page in millimetres, drawn at the PNG's size.
    cases.push_back({"mandala", 500, pdf, "90"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndDesigns, VectorPictureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                           const PictureCase& c = info.param;
                           return std::string(c.design) + "_" + std::to_string(c.side) +
                                  (c.page ? "_page" : "") + (c.pdf ? "_pdf" : "_svg");
                         });

}  // namespace
}  // namespace vortalis
