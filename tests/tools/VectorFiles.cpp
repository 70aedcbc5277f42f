/*
 * Turns an SVG, a PDF or the renderer's own strokes into segments in hundredths of a window unit,
 * keyed by colour, so that the three can be compared as sets. The two readers fill one VectorPen
 * for each stroked group or layer and stop at the first error with ok still false;
 * VectorDrawing::Segments then merges the pens. StrokesOf builds the same kind of set straight
 * from a design. Direction is dropped only when a set is built, because the pen's travel depends
 * on it.
 */
#include "tests/tools/VectorFiles.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

#include "core/Renderer.h"
#include "core/SegmentClip.h"
#include "core/StrokeRecorder.h"
#include "tests/tools/ToolRun.h"
#include "tools/VectorNumbers.h"
#include "tools/VectorStyle.h"

namespace vortalis {

// Puts the end with the smaller x first, or the smaller y when the x are equal:
// (500,100)-(200,300) becomes (200,300)-(500,100).
Segment100 Segment100::Normal() const {
  if (std::tie(x1, y1) <= std::tie(x2, y2)) return *this;
  return Segment100{x2, y2, x1, y1};
}

SegmentSet VectorDrawing::Segments() const {
  SegmentSet set;
  for (const VectorPen& pen : pens) {
    // A new key starts at 0, so a segment drawn twice in one colour counts 2, even when two pens
    // share that colour.
    for (const Segment100& s : pen.segments) ++set[{pen.colour, s.Normal()}];
  }
  return set;
}

// Lower case and two digits a channel: the SVG's stroke attribute is compared as written, so the
// spelling must match exactly.
QString ColourText(Color color) {
  const Rgb rgb = ChannelsOf(color);
  return QString::asprintf("#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
}

namespace {

long long In100(double value) {
  // Rounding matters: 0.29 * 100 falls just below 29 in a double, and truncation would give 28.
  return std::llround(value * 100);
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

// SVG path data: M, m, L, l, H, h, V, v with their implicit repetitions. Steps are summed in
// window units and each point is then taken to the hundredth, as the writer rounded it.
bool ReadPathData(const QString& d, VectorPen& pen, double& x, double& y) {
  // A sign or a second point starts a new number, so "10-5" gives 10 and -5, and "1.5.5" gives 1.5
  // and .5. Characters that match nothing, separators included, are passed over.
  static const QRegularExpression kToken(R"([MmLlHhVv]|-?(?:\d+\.?\d*|\.\d+))");
  QChar command;
  auto it = kToken.globalMatch(d);
  std::vector<QString> tokens;
  while (it.hasNext()) tokens.push_back(it.next().captured());
  for (std::size_t i = 0; i < tokens.size();) {
    if (tokens[i][0].isLetter()) {
      command = tokens[i++][0];
      continue;
    }
    auto number = [&](double& value) {
      if (i >= tokens.size() || tokens[i][0].isLetter()) return false;
      value = tokens[i++].toDouble();
      return true;
    };
    double a = 0, b = 0;
    // Numbers ahead of the first command find a null character here and end in the false below.
    const char c = command.toLatin1();
    if (c == 'M' || c == 'm' || c == 'L' || c == 'l') {
      if (!number(a) || !number(b)) return false;
    } else if (c == 'H' || c == 'h' || c == 'V' || c == 'v') {
      if (!number(a)) return false;
    } else {
      return false;
    }
    // Lower-case letters come after the capitals in the character code, so this picks out the
    // relative commands.
    const bool relative = c >= 'a';
    double nx = x, ny = y;
    if (c == 'M' || c == 'm' || c == 'L' || c == 'l') {
      nx = relative ? x + a : a;
      ny = relative ? y + b : b;
    } else if (c == 'H' || c == 'h') {
      nx = relative ? x + a : a;
    } else {
      ny = relative ? y + a : a;
    }
    if (c == 'M' || c == 'm') {
      pen.penUpTravel += Distance(x, y, nx, ny);
      ++pen.moves;
      // Further pairs after a move are lines. From (0,0), "m 1 2 3 0" moves to (1,2) and then
      // draws to (4,2), stored as 100,200,400,200.
      command = c == 'M' ? 'L' : 'l';
    } else {
      pen.segments.push_back({In100(x), In100(y), In100(nx), In100(ny)});
    }
    x = nx;
    y = ny;
  }
  return true;
}

}  // namespace

VectorDrawing ReadSvgDrawing(const QByteArray& svg) {
  VectorDrawing drawing;
  QXmlStreamReader xml(svg);
  VectorPen* pen = nullptr;
  double x = 0, y = 0;  // the pen, from the top left corner for each colour
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement && xml.name() == u"g") pen = nullptr;
    if (token != QXmlStreamReader::StartElement) continue;
    ++drawing.elements;
    const auto attributes = xml.attributes();
    if (xml.name() == u"svg") {
      drawing.width = attributes.value("width").toString();
      drawing.height = attributes.value("height").toString();
    } else if (xml.name() == u"rect") {
      drawing.background = attributes.value("fill").toString();
    } else if (xml.name() == u"g" && attributes.hasAttribute("stroke")) {
      drawing.pens.push_back({});
      // Growing the vector can move its elements, so the pointer is taken afresh after each
      // push_back.
      pen = &drawing.pens.back();
      pen->label =
          attributes.value("http://www.inkscape.org/namespaces/inkscape", "label").toString();
      pen->colour = attributes.value("stroke").toString();
      x = y = 0;
    } else if (xml.name() == u"path") {
      if (!pen) {
        drawing.error = "a path outside the pens' groups";
        return drawing;
      }
      ++pen->elements;
      if (!ReadPathData(attributes.value("d").toString(), *pen, x, y)) {
        drawing.error = "path data it cannot read";
        return drawing;
      }
    }
  }
  // Malformed XML also makes atEnd() true, so only this check tells it from a complete document.
  if (xml.hasError()) {
    drawing.error = xml.errorString();
    return drawing;
  }
  drawing.ok = true;
  return drawing;
}

// The page stream's operators: m, l and S draw, RG chooses the colour, BDC and EMC open and
// close a layer, rg ... re f paints the background.
VectorDrawing ReadPdfDrawing(const QByteArray& pdf) {
  VectorDrawing drawing;
  // A missing marker gives -1 + 7 = 6, which the test for begin < 7 catches.
  const qsizetype begin = pdf.indexOf("stream\n") + 7;
  const qsizetype end = pdf.indexOf("\nendstream");
  if (begin < 7 || end < begin) {
    drawing.error = "no page stream";
    return drawing;
  }
  const QByteArray content = Inflate(pdf.mid(begin, end - begin));
  if (content.isEmpty()) {
    drawing.error = "the page stream does not inflate";
    return drawing;
  }
  // Layer names by their resource names: /L1 6 0 R ... and 6 0 obj << /Type /OCG /Name (x) >>.
  std::map<QByteArray, QString> names;
  static const QRegularExpression kProperty(R"(/(L\d+) (\d+) 0 R)");
  const qsizetype propertiesAt = pdf.indexOf("/Properties <<");
  const QString properties =
      QString::fromLatin1(pdf.mid(propertiesAt, pdf.indexOf(">>", propertiesAt) - propertiesAt));
  for (auto it = kProperty.globalMatch(properties); it.hasNext();) {
    const auto match = it.next();
    // For "/L1 6 0 R" this looks for object 6 and takes its name up to the next closing
    // parenthesis.
    const QByteArray object = match.captured(2).toLatin1() + " 0 obj\n<< /Type /OCG /Name (";
    const qsizetype at = pdf.indexOf(object);
    if (at < 0) continue;
    const qsizetype nameAt = at + object.size();
    names[match.captured(1).toLatin1()] =
        QString::fromLatin1(pdf.mid(nameAt, pdf.indexOf(')', nameAt) - nameAt));
  }

  // Operands come before their operator in a page stream, so numbers pile up here until a token
  // that is not a number uses or discards them.
  std::vector<double> numbers;
  QString colour, fill;
  VectorPen* pen = nullptr;
  double x = 0, y = 0, penX = 0, penY = 0;
  QByteArray layer;
  auto colourOf = [&] {
    if (numbers.size() < 3) return QString();
    const auto n = numbers.size();
    // The last three operands count: 0.251 0.188 0.125 gives 64, 48 and 32, so "#403020".
    return QString::asprintf("#%02x%02x%02x", int(std::lround(numbers[n - 3] * 255)),
                             int(std::lround(numbers[n - 2] * 255)),
                             int(std::lround(numbers[n - 1] * 255)));
  };
  for (const QByteArray& token : content.simplified().split(' ')) {
    bool isNumber = false;
    const double value = token.toDouble(&isNumber);
    if (isNumber) {
      numbers.push_back(value);
      continue;
    }
    if (token.startsWith('/')) {
      // The last name before BDC wins: in "/OC /L1 BDC" the layer is L1.
      layer = token.mid(1);
    } else if (token == "BDC") {
      // L0 opens no pen, so lines drawn inside it are not recorded.
      if (layer != "L0") {
        drawing.pens.push_back({});
        pen = &drawing.pens.back();
        pen->label = names[layer];
        penX = penY = 0;
      }
    } else if (token == "EMC") {
      pen = nullptr;
    } else if (token == "rg") {
      fill = colourOf();
    } else if (token == "f") {
      drawing.background = fill;
    } else if (token == "RG" && pen) {
      pen->colour = colourOf();
    } else if ((token == "m" || token == "l") && pen && numbers.size() >= 2) {
      const double nx = numbers[numbers.size() - 2], ny = numbers.back();
      if (token == "m") {
        // Travel is measured from penX and penY, which go back to the corner with each layer,
        // while x and y hold the start of the next line.
        pen->penUpTravel += Distance(penX, penY, nx, ny);
        ++pen->elements;
        ++pen->moves;
      } else {
        pen->segments.push_back({In100(x), In100(y), In100(nx), In100(ny)});
      }
      x = penX = nx;
      y = penY = ny;
    }
    numbers.clear();
  }
  static const QRegularExpression kMediaBox(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
  const auto box = kMediaBox.match(QString::fromLatin1(pdf));
  drawing.width = box.captured(1);
  drawing.height = box.captured(2);
  drawing.ok = box.hasMatch();
  if (!drawing.ok) drawing.error = "no media box";
  return drawing;
}

DesignStrokes StrokesOf(DesignStore& store) {
  StrokeRecorder recorder;
  Renderer renderer(store, recorder);
  renderer.DrawDesign(DrawMode::Final);
  DesignStrokes strokes;
  std::map<QString, std::pair<double, double>> pens;  // where each colour's pen is
  for (const Stroke& s : recorder.strokes) {
    Segment100 kept{};
    if (s.dot) {
      // A stroke that is off the page is skipped before the pen moves, so it adds neither a count
      // nor travel.
      if (!DotOnPage(s.x1, s.y1)) continue;
      kept = {In100(s.x1), In100(s.y1), In100(s.x1), In100(s.y1)};
    } else {
      Segment cut{s.x1, s.y1, s.x2, s.y2};
      if (!ClipToPage(cut)) continue;
      // The cut ends are narrowed to float before rounding; a double could fall on the other side
      // of a half hundredth.
      kept = {In100(static_cast<float>(cut.x1)), In100(static_cast<float>(cut.y1)),
              In100(static_cast<float>(cut.x2)), In100(static_cast<float>(cut.y2))};
    }
    const QString colour = ColourText(s.color);
    ++strokes.segments[{colour, kept.Normal()}];
    ++strokes.count;
    // Only a new colour gets the corner (0,0); a known one keeps its position. A first stroke
    // starting at (30,40) therefore adds 50 to the travel.
    auto [at, added] = pens.try_emplace(colour, 0.0, 0.0);
    strokes.drawingOrderTravel +=
        Distance(at->second.first, at->second.second, kept.x1 / 100.0, kept.y1 / 100.0);
    at->second = {kept.x2 / 100.0, kept.y2 / 100.0};
  }
  return strokes;
}

}  // namespace vortalis
