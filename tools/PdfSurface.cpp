#include "tools/PdfSurface.h"

#include <charconv>
#include <cstdio>

#include "core/Geometry.h"
#include "tools/VectorClip.h"
#include "tools/VectorStyle.h"

namespace vortalis {

namespace {
constexpr int kObjects = 5;  // catalog, page tree, page, content stream, its length
constexpr std::size_t kSlice = 1 << 16;
}  // namespace

PdfSurface::PdfSurface(OutputFile& file, int side) : file_(file) {
  // The comment of high bytes marks the file as binary for tools that guess.
  file_.Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  BeginObject(1);
  file_.Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  BeginObject(2);
  file_.Write("<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n");
  BeginObject(3);
  const std::string px = std::to_string(side);
  file_.Write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + px + " " + px +
              "] /Contents 4 0 R /Resources << >> >>\nendobj\n");
  BeginObject(4);
  file_.Write("<< /Length 5 0 R /Filter /FlateDecode >>\nstream\n");
  auto sink = [this](const unsigned char* data, std::size_t size) {
    file_.Write(data, size);
    contentBytes_ += size;
  };
  // A big design's page is hundreds of megabytes of text: the fastest level takes a third of
  // the time of the default one for a file a third larger.
  content_ = std::make_unique<Deflate>(sink, Z_BEST_SPEED);

  // Window units have y downwards; the page's y goes up.
  const double scale = side / static_cast<double>(kDesignUnits);
  text_.clear();
  Put(scale);
  text_ += "0 0 ";
  Put(-scale);
  text_ += "0 ";
  Put(side);
  text_ += "cm ";
  Put(kVectorStrokeWidth);
  text_ += "w 1 J 1 j\n";
  Emit();
}

void PdfSurface::BeginObject(int number) {
  offsets_[number] = file_.Written();
  file_.Write(std::to_string(number) + " 0 obj\n");
}

// PDF numbers have no exponent; a hundredth of a unit is far below a pixel at any page size.
void PdfSurface::Put(double value) {
  char digits[48];
  auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  const std::string_view number(digits, end - digits);
  text_ += number == "-0" ? "0" : number;
  text_ += ' ';
}

void PdfSurface::UseStrokeColor(Color color) {
  if (color == strokeColor_) return;
  strokeColor_ = color;
  const Rgb rgb = ChannelsOf(color);
  Put(rgb.red / 255.0);
  Put(rgb.green / 255.0);
  Put(rgb.blue / 255.0);
  text_ += "RG\n";
}

// Strokes go to zlib in large slices; a call per stroke would cost more than compressing it.
void PdfSurface::Emit(bool all) {
  if (!all && text_.size() < kSlice) return;
  content_->Add(text_);
  text_.clear();
}

void PdfSurface::Clear(Color background) {
  const Rgb rgb = ChannelsOf(background);
  Put(rgb.red / 255.0);
  Put(rgb.green / 255.0);
  Put(rgb.blue / 255.0);
  text_ += "rg 0 0 5805 5805 re f\n";
  Emit();
}

void PdfSurface::DrawLine(float x1, float y1, float x2, float y2, Color color) {
  Segment s{x1, y1, x2, y2};
  if (!ClipToCanvas(s)) return;
  UseStrokeColor(color);
  Put(s.x1);
  Put(s.y1);
  text_ += "m ";
  Put(s.x2);
  Put(s.y2);
  text_ += "l S\n";
  Emit();
}

// A path of one point stroked with round caps is a filled disc one stroke wide.
void PdfSurface::DrawDot(float x, float y, Color color) {
  if (!DotOnCanvas(x, y)) return;
  UseStrokeColor(color);
  Put(x);
  Put(y);
  text_ += "m ";
  Put(x);
  Put(y);
  text_ += "l S\n";
  Emit();
}

bool PdfSurface::Finish() {
  Emit(true);
  const bool compressed = content_->Finish();
  file_.Write("\nendstream\nendobj\n");
  BeginObject(5);
  file_.Write(std::to_string(contentBytes_) + "\nendobj\n");
  const std::uint64_t xref = file_.Written();
  std::string table = "xref\n0 " + std::to_string(kObjects + 1) + "\n0000000000 65535 f \n";
  for (int i = 1; i <= kObjects; ++i) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offsets_[i]));
    table += entry;
  }
  table += "trailer\n<< /Size " + std::to_string(kObjects + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
  file_.Write(table);
  return compressed;
}

}  // namespace vortalis
