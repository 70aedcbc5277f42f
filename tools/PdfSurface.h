// A drawing surface that writes a one-page PDF as the renderer draws. The page's content stream
// is compressed on the fly; strokes are paths in window units under one transform that maps the
// 5805-unit square onto the page.
#pragma once

#include <memory>
#include <string>

#include "tools/Deflate.h"
#include "tools/OutputFile.h"
#include "tools/VectorSurface.h"

namespace vortalis {

class PdfSurface : public VectorSurface {
 public:
  // `side`: the page's width and height in points.
  PdfSurface(OutputFile& file, int side);

  void Clear(Color background) override;
  void DrawLine(float x1, float y1, float x2, float y2, Color color) override;
  void DrawDot(float x, float y, Color color) override;

  // Ends the page and writes the cross-reference table; false when compression failed.
  bool Finish();

 private:
  void BeginObject(int number);
  void Put(double value);
  void UseStrokeColor(Color color);
  void Emit(bool all = false);

  OutputFile& file_;
  std::uint64_t offsets_[6] = {};  // byte offset of objects 1..5
  std::uint64_t contentBytes_ = 0;
  std::unique_ptr<Deflate> content_;
  std::string text_;
  Color strokeColor_ = -1;  // none chosen yet
};

}  // namespace vortalis
