#include "tools/PdfSurface.h"

#include <cmath>
#include <cstdio>

#include "core/Geometry.h"
#include "tools/VectorNumbers.h"

namespace vortalis {

namespace {

// Objects: the catalog, the page tree, the page, its content and the content's length, then
// the layers: the background's and one per pen.
constexpr int kContent = 4;
constexpr int kLength = 5;
constexpr int kFirstLayer = 6;
constexpr std::size_t kSlice = 1 << 16;

std::string Reference(int object) {
  return std::to_string(object) + " 0 R";
}

// A text string holding only characters that need no escape.
std::string LayerName(int layer, Color color) {
  if (layer == 0) return "(background)";
  char name[16];
  const Rgb rgb = ChannelsOf(color);
  std::snprintf(name, sizeof name, "(#%02x%02x%02x)", rgb.red, rgb.green, rgb.blue);
  return name;
}

}  // namespace

void PdfSurface::BeginObject(int number) {
  if (static_cast<int>(offsets_.size()) < number) offsets_.resize(number);
  offsets_[number - 1] = file_.Written();
  file_.Write(std::to_string(number) + " 0 obj\n");
}

void PdfSurface::Put(double value) {
  PutHundredths(text_, Hundredths(value));
  text_ += ' ';
}

// Three decimals keep every one of the 256 levels of a channel.
void PdfSurface::PutColor(Color color, const char* op) {
  const Rgb rgb = ChannelsOf(color);
  for (int channel : {rgb.red, rgb.green, rgb.blue}) {
    PutExact(text_, std::round(channel / 255.0 * 1000) / 1000);
    text_ += ' ';
  }
  text_ += op;
}

// Strokes go to zlib in large slices; a call per stroke would cost more than compressing it.
void PdfSurface::Emit(bool all) {
  if (!all && text_.size() < kSlice) return;
  content_->Add(text_);
  text_.clear();
}

bool PdfSurface::Finish() {
  const int pens = paths_.PenCount();
  // The comment of high bytes marks the file as binary for tools that guess.
  file_.Write("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
  std::string layers, properties;
  for (int layer = 0; layer <= pens; ++layer) {
    if (layer > 0) layers += ' ';
    layers += Reference(kFirstLayer + layer);
    properties += " /L" + std::to_string(layer) + " " + Reference(kFirstLayer + layer);
  }
  BeginObject(1);
  file_.Write("<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [" + layers +
              "] /D << /Order [" + layers + "] >> >> >>\nendobj\n");
  BeginObject(2);
  file_.Write("<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n");
  BeginObject(3);
  std::string side;
  PutExact(side, page_.Points());
  file_.Write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + side + " " + side +
              "] /Contents 4 0 R /Resources << /Properties <<" + properties +
              " >> >> >>\nendobj\n");
  BeginObject(kContent);
  file_.Write("<< /Length 5 0 R /Filter /FlateDecode >>\nstream\n");
  WriteContent();
  const bool compressed = content_->Finish();
  file_.Write("\nendstream\nendobj\n");
  BeginObject(kLength);
  file_.Write(std::to_string(contentBytes_) + "\nendobj\n");
  for (int layer = 0; layer <= pens; ++layer) {
    BeginObject(kFirstLayer + layer);
    const Color color = layer ? paths_.ColorOf(layer - 1) : background_;
    file_.Write("<< /Type /OCG /Name " + LayerName(layer, color) + " >>\nendobj\n");
  }

  const std::uint64_t xref = file_.Written();
  const std::size_t objects = offsets_.size();
  std::string table = "xref\n0 " + std::to_string(objects + 1) + "\n0000000000 65535 f \n";
  for (const std::uint64_t offset : offsets_) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offset));
    table += entry;
  }
  table += "trailer\n<< /Size " + std::to_string(objects + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
  file_.Write(table);
  return compressed;
}

void PdfSurface::WriteContent() {
  auto sink = [this](const unsigned char* data, std::size_t size) {
    file_.Write(data, size);
    contentBytes_ += size;
  };
  // A big design's page is hundreds of megabytes of text: the fastest level takes a third of
  // the time of the default one for a file a third larger.
  content_ = std::make_unique<Deflate>(sink, Z_BEST_SPEED);

  // Window units have y downwards; the page's y goes up. Written exactly: a scale rounded to a
  // few digits puts the design visibly off its place on the page.
  const double points = page_.Points();
  const double scale = points / kDesignUnits;
  text_.clear();
  PutExact(text_, scale);
  text_ += " 0 0 ";
  PutExact(text_, -scale);
  text_ += " 0 ";
  PutExact(text_, points);
  text_ += " cm ";
  PutExact(text_, page_.StrokeUnits());
  text_ += " w 1 J 1 j\n/OC /L0 BDC ";
  PutColor(background_, "rg");
  text_ += " 0 0 5805 5805 re f EMC\n";
  for (int pen = 0; pen < paths_.PenCount(); ++pen) WritePen(pen + 1, paths_.TakeDrawing(pen));
  Emit(true);
}

// A dot is a step of no length, which round caps draw as a disc one stroke wide. A path that
// begins where the one before ended goes on from there, so the pen is not lifted.
void PdfSurface::WritePen(int layer, const PenDrawing& pen) {
  text_ += "/OC /L" + std::to_string(layer) + " BDC ";
  PutColor(pen.color, "RG");
  text_ += '\n';
  std::int64_t x = 0, y = 0;
  bool open = false;  // a path is being written, now at (x, y)
  for (std::size_t path = 0; path < pen.pathStarts.size(); ++path) {
    const std::uint32_t first = pen.pathStarts[path], count = pen.PathLength(path);
    const PenPoint start = pen.points[first];
    if (!open || Hundredths(start.x) != x || Hundredths(start.y) != y) {
      if (open) text_ += "S\n";
      Put(start.x);
      Put(start.y);
      text_ += "m ";
      open = true;
    }
    for (std::uint32_t k = count == 1 ? 0 : 1; k < count; ++k) {
      Put(pen.points[first + k].x);
      Put(pen.points[first + k].y);
      text_ += "l ";
    }
    const PenPoint end = pen.points[first + count - 1];
    x = Hundredths(end.x);
    y = Hundredths(end.y);
    Emit();
  }
  if (open) text_ += "S\n";
  text_ += "EMC\n";
}

}  // namespace vortalis
