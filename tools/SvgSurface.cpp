#include "tools/SvgSurface.h"

#include <charconv>

#include "tools/VectorClip.h"
#include "tools/VectorStyle.h"

namespace vortalis {

SvgSurface::SvgSurface(OutputFile& file, int side) : file_(file) {
  const std::string px = std::to_string(side);
  text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px +
           "\" height=\"" + px + "\" viewBox=\"0 0 5805 5805\" stroke-width=\"";
  Put(static_cast<float>(kVectorStrokeWidth));
  text_ += "\" stroke-linecap=\"round\">\n";
  file_.Write(text_);
}

// The shortest text that reads back as the same float: the renderer's exact coordinates.
void SvgSurface::Put(float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text_.append(digits, end);
}

void SvgSurface::PutColor(Color color) {
  static const char kHex[] = "0123456789abcdef";
  const Rgb rgb = ChannelsOf(color);
  text_ += '#';
  for (int channel : {rgb.red, rgb.green, rgb.blue}) {
    text_ += kHex[channel >> 4];
    text_ += kHex[channel & 15];
  }
}

void SvgSurface::Clear(Color background) {
  text_ = "<rect width=\"5805\" height=\"5805\" fill=\"";
  PutColor(background);
  text_ += "\"/>\n";
  file_.Write(text_);
}

void SvgSurface::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  Segment s{x1, y1, x2, y2};
  if (!ClipToCanvas(s)) return;
  text_ = "<line x1=\"";
  Put(static_cast<float>(s.x1));
  text_ += "\" y1=\"";
  Put(static_cast<float>(s.y1));
  text_ += "\" x2=\"";
  Put(static_cast<float>(s.x2));
  text_ += "\" y2=\"";
  Put(static_cast<float>(s.y2));
  text_ += "\" stroke=\"";
  PutColor(color);
  text_ += "\"/>\n";
  file_.Write(text_);
}

void SvgSurface::DrawDot(float x, float y, Color color) {
  if (!DotOnCanvas(x, y)) return;
  text_ = "<circle cx=\"";
  Put(x);
  text_ += "\" cy=\"";
  Put(y);
  text_ += "\" r=\"";
  Put(static_cast<float>(kVectorStrokeWidth / 2));
  text_ += "\" fill=\"";
  PutColor(color);
  text_ += "\"/>\n";
  file_.Write(text_);
}

void SvgSurface::Finish() {
  file_.Write("</svg>\n");
}

}  // namespace vortalis
