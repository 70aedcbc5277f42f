#include "tools/SvgSurface.h"

#include "tools/VectorNumbers.h"

namespace vortalis {

namespace {

// A pen's paths go into <path> elements of about this much data each: few elements, and none
// too long for the parsers that limit an attribute's length.
constexpr std::size_t kPathData = 1 << 16;

void PutColor(std::string& out, Color color) {
  static const char kHex[] = "0123456789abcdef";
  const Rgb rgb = ChannelsOf(color);
  out += '#';
  for (int channel : {rgb.red, rgb.green, rgb.blue}) {
    out += kHex[channel >> 4];
    out += kHex[channel & 15];
  }
}

// Numbers in path data: a minus sign separates as well as a space does.
void PutPair(std::string& out, std::int64_t x, std::int64_t y, bool afterCommand) {
  if (!afterCommand && x >= 0) out += ' ';
  PutHundredths(out, x);
  if (y >= 0) out += ' ';
  PutHundredths(out, y);
}

}  // namespace

bool SvgSurface::Finish() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"";
  std::string size;
  if (page_.HasPageSize()) {
    PutExact(size, page_.millimetres);
    size += "mm";
  } else {
    size = std::to_string(page_.pixels);
  }
  text +=
      size + "\" height=\"" + size + "\" viewBox=\"0 0 5805 5805\" fill=\"none\" stroke-width=\"";
  PutExact(text, page_.StrokeUnits());
  text += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  text +=
      "<g id=\"background\" inkscape:groupmode=\"layer\" inkscape:label=\"background\">"
      "<rect width=\"5805\" height=\"5805\" fill=\"";
  PutColor(text, background_);
  text += "\"/></g>\n";
  file_.Write(text);
  for (int pen = 0; pen < paths_.PenCount(); ++pen) WritePen(pen + 1, paths_.TakeDrawing(pen));
  file_.Write("</svg>\n");
  return true;
}

// Each path starts with a move: absolute at the start of an element, relative to the end of
// the path before it otherwise. A path that begins where the one before ended simply goes on,
// so the pen is not lifted there. A dot is a step of no length, which round caps draw as a disc.
void SvgSurface::WritePen(int number, const PenDrawing& pen) {
  std::string text =
      "<g id=\"pen-" + std::to_string(number) + "\" inkscape:groupmode=\"layer\" inkscape:label=\"";
  PutColor(text, pen.color);
  text += "\" stroke=\"";
  PutColor(text, pen.color);
  text += "\">\n";
  std::string d;
  std::int64_t x = 0, y = 0;
  char command = 0;  // the last command letter in `d`
  auto closeElement = [&] {
    if (d.empty()) return;
    text += "<path d=\"" + d + "\"/>\n";
    d.clear();
    command = 0;
    file_.Write(text);
    text.clear();
  };
  for (std::size_t path = 0; path < pen.pathStarts.size(); ++path) {
    const std::uint32_t first = pen.pathStarts[path], count = pen.PathLength(path);
    const std::int64_t px = Hundredths(pen.points[first].x), py = Hundredths(pen.points[first].y);
    if (command == 0) {
      d += 'M';
      PutPair(d, px, py, true);
      command = 'M';
    } else if (px != x || py != y) {
      d += 'm';
      PutPair(d, px - x, py - y, true);
      command = 'm';
    }
    x = px;
    y = py;
    if (count == 1) {
      d += "h0";
      command = 'h';
    }
    for (std::uint32_t k = 1; k < count; ++k) {
      const std::int64_t qx = Hundredths(pen.points[first + k].x);
      const std::int64_t qy = Hundredths(pen.points[first + k].y);
      if (qx == x && qy == y) {
        d += "h0";
        command = 'h';
        continue;
      }
      const bool letter = command != 'l';
      if (letter) d += 'l';
      command = 'l';
      PutPair(d, qx - x, qy - y, letter);
      x = qx;
      y = qy;
    }
    if (d.size() >= kPathData) closeElement();
  }
  closeElement();
  text += "</g>\n";
  file_.Write(text);
}

}  // namespace vortalis
