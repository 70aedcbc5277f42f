// Each output format of vortalis-render from one small design with a piece.
#include <gtest/gtest.h>

#include <zlib.h>

#include <QXmlStreamReader>
#include <map>
#include <vector>

#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"
#include "tests/tools/VectorFiles.h"

namespace vortalis {
namespace {

// 0x00BBGGRR for red 51, green 102, blue 153.
constexpr int kBackground = 153 << 16 | 102 << 8 | 51;
const QRgb kBackgroundPixel = qRgb(51, 102, 153);

// The sample design draws 12 dots and 12 lines of its own (six parts, mirrored) and, at each of
// the 12 copies of point 2, the piece's 4 dots and 4 lines.
constexpr int kLines = 12 + 12 * 4;
constexpr int kDots = 12 + 12 * 4;

class RenderFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
    design = dir.filePath("sample.vtl");
    WriteBytes(design, SampleDesignOn(kBackground));
  }
  QString Output(const QString& name) { return dir.filePath(name); }
  ToolRun Render(const QString& output, QStringList more = {}) {
    return RunRender(QStringList{design, output} + more);
  }

  QTemporaryDir dir;
  QString design;
};

struct RasterCase {
  const char* name;
  QStringList options;
  int side;
};
void PrintTo(const RasterCase& c, std::ostream* os) {
  *os << c.name;
}

class RasterOutputTest : public RenderFormatsTest,
                         public ::testing::WithParamInterface<RasterCase> {};

TEST_P(RasterOutputTest, HoldsTheDesignOnItsBackgroundAtTheAskedSize) {
  const RasterCase& c = GetParam();
  const QString out = Output(c.name);
  const ToolRun run = Render(out, c.options);
  ASSERT_EQ(run.status, 0) << run.err.constData();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
  QImage image(out);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(c.side, c.side));
  image = image.convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  EXPECT_EQ(image.pixel(0, 0), kBackgroundPixel);
  EXPECT_GT(counts[kBackgroundPixel], c.side * c.side / 2);
  EXPECT_GT(counts[qRgb(0, 255, 0)], 0) << "the lines of point 2";
  EXPECT_GT(counts[qRgb(0, 0, 255)], 0) << "the piece";
  // Nothing but the background and the three colours of the design.
  for (const auto& [pixel, count] : counts) {
    EXPECT_TRUE(pixel == kBackgroundPixel || pixel == qRgb(255, 0, 0) || pixel == qRgb(0, 255, 0) ||
                pixel == qRgb(0, 0, 255))
        << std::hex << pixel;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RasterOutputTest,
                         ::testing::Values(RasterCase{"default.png", {}, 379},
                                           RasterCase{"default.bmp", {}, 379},
                                           RasterCase{"small.png", {"--size", "64"}, 64},
                                           RasterCase{"joined.bmp", {"--size=200"}, 200},
                                           RasterCase{"upper.PNG", {"--size", "1000"}, 1000}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           name[name.find('.')] = '_';
                           return name;
                         });

// The image data of a PNG file: its IDAT chunks' bodies joined.
QByteArray ImageData(const QByteArray& file) {
  QByteArray data;
  for (qsizetype at = 8; at + 12 <= file.size();) {
    const auto byte = [&](qsizetype i) { return static_cast<std::uint32_t>(file[at + i] & 0xFF); };
    const qsizetype length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (file.mid(at + 4, 4) == "IDAT") data += file.mid(at + 8, length);
    at += 12 + length;
  }
  return data;
}

// Large pictures are packed a band of rows at a time, on several threads: the bands must join
// into one sound stream, check sum included, at a size of one band and at sizes of several with
// a short last one.
class PngAndBmpTest : public RenderFormatsTest, public ::testing::WithParamInterface<int> {};

TEST_P(PngAndBmpTest, HoldTheSamePixels) {
  const QString side = QString::number(GetParam());
  ASSERT_EQ(Render(Output("a.png"), {"--size", side}).status, 0);
  ASSERT_EQ(Render(Output("a.bmp"), {"--size", side}).status, 0);
  const QImage png(Output("a.png")), bmp(Output("a.bmp"));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(DifferingPixels(png, bmp), 0);

  // zlib's own inflate, which checks the stream's check sum, gives the rows whole.
  const QByteArray packed = ImageData(ReadBytes(Output("a.png")));
  uLongf size = static_cast<uLongf>(GetParam()) * (1 + 3 * GetParam());
  std::vector<Bytef> rows(size + 1);
  ASSERT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(packed.constData()),
                       static_cast<uLong>(packed.size())),
            Z_OK);
  EXPECT_EQ(size, static_cast<uLongf>(GetParam()) * (1 + 3 * GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngAndBmpTest, ::testing::Values(257, 1000, 2500));

// Every stroke once, in its colour's group: lines as steps of the paths, dots as steps of no
// length.
TEST_F(RenderFormatsTest, SvgHasEveryStrokeOnceInItsColour) {
  const QString out = Output("sample.svg");
  const ToolRun run = Render(out);
  ASSERT_EQ(run.status, 0) << run.err.constData();

  const QByteArray svg = ReadBytes(out);
  QXmlStreamReader xml(svg);
  int rects = 0;
  QString viewBox;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"svg") viewBox = xml.attributes().value("viewBox").toString();
    if (xml.name() == u"rect") ++rects;
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(viewBox, "0 0 5805 5805");
  EXPECT_EQ(rects, 1);

  const VectorDrawing drawing = ReadSvgDrawing(svg);
  ASSERT_TRUE(drawing.ok) << drawing.error.toStdString();
  EXPECT_EQ(drawing.background, "#336699");
  std::map<QString, int> lines, dots;
  for (const VectorPen& pen : drawing.pens) {
    for (const Segment100& s : pen.segments) ++(s.IsDot() ? dots : lines)[pen.colour];
  }
  EXPECT_EQ(lines, (std::map<QString, int>{{"#00ff00", 12}, {"#0000ff", 48}}));
  EXPECT_EQ(dots, (std::map<QString, int>{{"#ff0000", 12}, {"#0000ff", 48}}));
  int total = 0;
  for (const auto& [colour, count] : lines) total += count;
  EXPECT_EQ(total, kLines);
}

TEST_F(RenderFormatsTest, PdfIsOnePageWhoseTableAndStreamHoldTogether) {
  const QString out = Output("sample.pdf");
  const ToolRun run = Render(out);
  ASSERT_EQ(run.status, 0) << run.err.constData();
  const QByteArray pdf = ReadBytes(out);
  ASSERT_TRUE(pdf.startsWith("%PDF-1."));
  ASSERT_TRUE(pdf.endsWith("%%EOF\n"));
  EXPECT_EQ(pdf.count("/Type /Page "), 1);

  // Every entry of the cross-reference table points at the start of its object: the five of
  // the page and one layer for the background and for each of the three colours.
  constexpr int kObjects = 5 + 1 + 3;
  const qsizetype startxref = pdf.lastIndexOf("startxref\n");
  ASSERT_GT(startxref, 0);
  const qsizetype xref = pdf.mid(startxref + 10).split('\n').first().toLongLong();
  ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 " + QByteArray::number(kObjects + 1) + "\n"));
  const qsizetype entries = xref + pdf.mid(xref).indexOf("0000000000 65535 f \n");
  for (int object = 1; object <= kObjects; ++object) {
    const qsizetype offset = pdf.mid(entries + 20 * object, 10).toLongLong();
    EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj\n")) << object;
  }

  // The stream's length object is its real length, and the page draws every stroke once: each
  // as one step of a path, a dot as a step of no length.
  const qsizetype begin = pdf.indexOf("stream\n") + 7;
  const qsizetype end = pdf.indexOf("\nendstream");
  const qsizetype lengthAt = pdf.indexOf("5 0 obj\n") + 8;
  EXPECT_EQ(pdf.mid(lengthAt).split('\n').first().toLongLong(), end - begin);
  const QByteArray content = Inflate(pdf.mid(begin, end - begin));
  ASSERT_FALSE(content.isEmpty());
  EXPECT_EQ(content.simplified().split(' ').count("l"), kLines + kDots);
  EXPECT_EQ(content.count("re f"), 1) << "the background";
  EXPECT_TRUE(content.contains("0 1 0 RG\n")) << "green lines";
}

}  // namespace
}  // namespace vortalis
