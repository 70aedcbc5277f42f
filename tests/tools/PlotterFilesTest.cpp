// The vector files as a pen plotter takes them: the design's very segments, joined into fewer
// paths, one group per colour labelled with it, in an order that keeps the lifted pen's travel
// short, and at the real size of the page asked for.
#include <gtest/gtest.h>

#include <QDir>
#include <QXmlStreamReader>
#include <memory>
#include <set>

#include "core/format/DesignText.h"
#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"
#include "tests/tools/VectorFiles.h"

namespace vortalis {
namespace {

// The demos, and the sample design with its piece.
std::vector<std::string> Designs() {
  std::vector<std::string> designs{"sample"};
  for (const QFileInfo& file : QDir(ExamplesFolder()).entryInfoList({"*.vtl"}, QDir::Files)) {
    designs.push_back(file.baseName().toStdString());
  }
  return designs;
}

struct PlotterCase {
  std::string design;
  bool pdf;
};
void PrintTo(const PlotterCase& c, std::ostream* os) {
  *os << c.design << (c.pdf ? ".pdf" : ".svg");
}

class PlotterFilesTest : public ::testing::TestWithParam<PlotterCase> {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
  }
  QString DesignFile() {
    if (GetParam().design == "sample") {
      const QString path = dir.filePath("sample.vtl");
      WriteBytes(path, SampleDesignOn(0x336699));
      return path;
    }
    return ExamplesFolder() + "/" + QString::fromStdString(GetParam().design) + ".vtl";
  }
  QTemporaryDir dir;
};

TEST_P(PlotterFilesTest, HoldTheDesignsSegmentsOneGroupPerColourWithShortPenUpTravel) {
  const QString design = DesignFile();
  const QString out = dir.filePath(GetParam().pdf ? "out.pdf" : "out.svg");
  const ToolRun run = RunRender({design, out});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  const QByteArray bytes = ReadBytes(out);
  const VectorDrawing drawing = GetParam().pdf ? ReadPdfDrawing(bytes) : ReadSvgDrawing(bytes);
  ASSERT_TRUE(drawing.ok) << drawing.error.toStdString();

  auto store = std::make_unique<DesignStore>();
  const QByteArray text = ReadBytes(design);
  ASSERT_TRUE(ReadDesignText(std::string_view(text.constData(), text.size()), *store).ok);
  const DesignStrokes strokes = StrokesOf(*store);
  ASSERT_GT(strokes.count, 10u);

  // The same segments, each as often as the renderer draws it.
  EXPECT_TRUE(drawing.Segments() == strokes.segments) << "the segments differ";

  // One group per colour, named by it, and no colour twice.
  std::set<QString> colours, groups;
  for (const auto& [key, count] : strokes.segments) colours.insert(key.first);
  double travel = 0;
  for (const VectorPen& pen : drawing.pens) {
    EXPECT_EQ(pen.label, pen.colour);
    EXPECT_TRUE(groups.insert(pen.colour).second) << "two groups of " << pen.colour.toStdString();
    travel += pen.penUpTravel;
  }
  EXPECT_EQ(groups, colours);
  if (!GetParam().pdf) {
    EXPECT_LT(drawing.elements, static_cast<int>(strokes.count)) << "not fewer elements";
  }

  // Nearest end first: for the demos at most half the travel of drawing the strokes in the
  // order the renderer draws them, each from its own start, a colour at a time. The sample's
  // few strokes gain less, but still gain.
  const double most = GetParam().design == "sample" ? 1.0 : 0.5;
  EXPECT_LE(travel, most * strokes.drawingOrderTravel)
      << "pen-up travel " << travel << " against " << strokes.drawingOrderTravel;
}

std::vector<PlotterCase> Cases() {
  std::vector<PlotterCase> cases;
  for (const std::string& design : Designs()) {
    cases.push_back({design, false});
    cases.push_back({design, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(DemosAndSample, PlotterFilesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                           return info.param.design + (info.param.pdf ? "Pdf" : "Svg");
                         });

// A path that begins where the one before it ended goes on without a lift of the pen, in the SVG
// as in the PDF: both lift it as often, pen by pen.
TEST(PlotterFilesLifts, TheSvgLiftsThePenAsOftenAsThePdf) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const std::string& design : Designs()) {
    if (design == "sample") continue;
    SCOPED_TRACE(design);
    const QString path = ExamplesFolder() + "/" + QString::fromStdString(design) + ".vtl";
    const QString svg = dir.filePath("out.svg"), pdf = dir.filePath("out.pdf");
    ASSERT_EQ(RunRender({path, svg}).status, 0);
    ASSERT_EQ(RunRender({path, pdf}).status, 0);
    const VectorDrawing fromSvg = ReadSvgDrawing(ReadBytes(svg));
    const VectorDrawing fromPdf = ReadPdfDrawing(ReadBytes(pdf));
    ASSERT_TRUE(fromSvg.ok && fromPdf.ok);
    ASSERT_EQ(fromSvg.pens.size(), fromPdf.pens.size());
    for (std::size_t pen = 0; pen < fromSvg.pens.size(); ++pen) {
      EXPECT_EQ(fromSvg.pens[pen].moves, fromPdf.pens[pen].moves) << "pen " << pen + 1;
    }
  }
}

// Five points joined one to the next, in one colour, at six mirrored parts: twelve copies of a
// chain of five lines, from the centre out.
QByteArray FiveChainedPoints() {
  QByteArray text = " 5             0 \r\n";
  for (int i = 1; i <= 5; ++i) {
    text += " " + QByteArray::number(100 * i) + "  " + QByteArray::number(37 * i * i) +
            "  6  65535  0 -1 \r\n";
  }
  return text;
}

// One design drawn as both vector files, each read back as a plotter program reads it.
class PlotterPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
  }
  struct Drawn {
    const char* kind;
    VectorDrawing drawing;
  };
  std::vector<Drawn> BothFiles(const QByteArray& designText, const QStringList& options = {}) {
    const QString design = dir.filePath("design.vtl");
    WriteBytes(design, designText);
    std::vector<Drawn> drawn;
    for (const char* kind : {"svg", "pdf"}) {
      const QString out = dir.filePath(QString("design.") + kind);
      const ToolRun run = RunRender(QStringList{design, out} + options);
      EXPECT_EQ(run.status, 0) << kind << ": " << run.err.constData();
      const QByteArray bytes = ReadBytes(out);
      drawn.push_back(
          {kind, kind == std::string("pdf") ? ReadPdfDrawing(bytes) : ReadSvgDrawing(bytes)});
      EXPECT_TRUE(drawn.back().drawing.ok)
          << kind << ": " << drawn.back().drawing.error.toStdString();
    }
    return drawn;
  }
  QTemporaryDir dir;
};

TEST_F(PlotterPaths, ConsecutiveStrokesOfOneCopyBecomeOnePath) {
  for (const auto& [kind, drawing] : BothFiles(FiveChainedPoints())) {
    ASSERT_EQ(drawing.pens.size(), 1u) << kind;
    EXPECT_EQ(drawing.pens[0].segments.size(), 60u) << kind;
    // Every move is a lift of the pen; a copy's chain is drawn without one.
    EXPECT_EQ(drawing.pens[0].moves, 12) << kind;
  }
}

// The pen never goes beyond the page: a stroke running past the canvas is cut at its edge, as
// the picture is, and nothing lies outside it.
TEST_F(PlotterPaths, ThePenStaysOnThePage) {
  // A line through the middle of the right edge, turned 8 times: its copies leave the square.
  const QByteArray corners =
      " 2  0 \r\n 2900 -2900  8  255  0  0 \r\n 2900  2900  8  255 -1  0 \r\n";
  for (const auto& [kind, drawing] : BothFiles(corners, {"--page", "200"})) {
    constexpr std::int64_t kSide = 580500;  // hundredths of a unit
    std::int64_t low = kSide, high = 0;
    for (const VectorPen& pen : drawing.pens) {
      for (const Segment100& s : pen.segments) {
        for (const std::int64_t v : {s.x1, s.y1, s.x2, s.y2}) {
          low = std::min(low, v);
          high = std::max(high, v);
        }
      }
    }
    EXPECT_EQ(low, 0) << kind << ": the copies reach the edge, and no farther";
    EXPECT_EQ(high, kSide) << kind;
  }
}

// Colours that differ only in bits above red, green and blue are drawn alike: one pen.
TEST_F(PlotterPaths, EachColourShownIsOnePen) {
  const QByteArray reds =
      " 3  0 \r\n 0 -500  6  255  0 -1 \r\n 300 -800  6  16777471  0 -1 \r\n"
      " 600 -900  6 -16776961  0 -1 \r\n";
  for (const auto& [kind, drawing] : BothFiles(reds)) {
    ASSERT_EQ(drawing.pens.size(), 1u) << kind;
    EXPECT_EQ(drawing.pens[0].label, "#ff0000") << kind;
    // Every stroke of the three points is drawn by it.
    EXPECT_EQ(drawing.pens[0].segments.size(), 36u) << kind;
  }
}

class PageSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
    design = dir.filePath("sample.vtl");
    WriteBytes(design, SampleDesign());
  }
  QTemporaryDir dir;
  QString design;
};

TEST_F(PageSizeTest, SvgOpensAtItsSizeInMillimetresWithThePensWidth) {
  const QString out = dir.filePath("page.svg");
  const ToolRun run = RunRender({design, out, "--page", "120", "--stroke-width", "0.5"});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  const QByteArray svg = ReadBytes(out);
  const VectorDrawing drawing = ReadSvgDrawing(svg);
  ASSERT_TRUE(drawing.ok) << drawing.error.toStdString();
  EXPECT_EQ(drawing.width, "120mm");
  EXPECT_EQ(drawing.height, "120mm");
  QXmlStreamReader xml(svg);
  while (xml.readNext() != QXmlStreamReader::StartElement) {
  }
  ASSERT_EQ(xml.name(), u"svg");
  EXPECT_EQ(xml.attributes().value("viewBox"), u"0 0 5805 5805");
  // 0.5 mm of a 120 mm page, in the viewBox's units.
  EXPECT_NEAR(xml.attributes().value("stroke-width").toDouble(), 0.5 * 5805 / 120, 1e-6);
}

TEST_F(PageSizeTest, PdfPageHasItsSizeInPointsAndThePensWidth) {
  const QString out = dir.filePath("page.pdf");
  const ToolRun run = RunRender({design, out, "--page", "297", "--stroke-width", "0.35"});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  const QByteArray pdf = ReadBytes(out);
  const VectorDrawing drawing = ReadPdfDrawing(pdf);
  ASSERT_TRUE(drawing.ok) << drawing.error.toStdString();
  const double points = 297 * 72 / 25.4;
  EXPECT_NEAR(drawing.width.toDouble(), points, 1e-9);
  EXPECT_NEAR(drawing.height.toDouble(), points, 1e-9);
  const QByteArray content = Inflate(pdf.mid(
      pdf.indexOf("stream\n") + 7, pdf.indexOf("\nendstream") - pdf.indexOf("stream\n") - 7));
  const QList<QByteArray> words = content.simplified().split(' ');
  // The transform maps the 5805 units onto the page, and the width is the pen's in those units.
  ASSERT_GE(words.size(), 8);
  EXPECT_EQ(words[6], "cm");
  EXPECT_NEAR(words[0].toDouble(), points / 5805, 1e-15);
  EXPECT_NEAR(words[3].toDouble(), -points / 5805, 1e-15);
  EXPECT_NEAR(words[5].toDouble(), points, 1e-9);
  EXPECT_EQ(words[8], "w");
  EXPECT_NEAR(words[7].toDouble(), 0.35 * 5805 / 297, 1e-9);
}

}  // namespace
}  // namespace vortalis
