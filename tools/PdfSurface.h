// A one-page PDF: the background, then one layer (optional content group) per pen, named by its
// colour, holding the pen's paths in plotting order. The page's content is compressed as it is
// written; paths are in window units under one exact transform that maps the 5805-unit square
// onto the page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/Deflate.h"
#include "tools/OutputFile.h"
#include "tools/VectorStyle.h"
#include "tools/VectorSurface.h"

namespace vortalis {

class PdfSurface : public VectorSurface {
 public:
  PdfSurface(OutputFile& file, const VectorPage& page) : file_(file), page_(page) {}

  // False when compression failed.
  bool Finish() override;

 private:
  void BeginObject(int number);
  void Put(double value);  // a coordinate, to a hundredth
  void PutColor(Color color, const char* op);
  void Emit(bool all = false);
  void WriteContent();
  void WritePen(int layer, const PenDrawing& pen);

  OutputFile& file_;
  VectorPage page_;
  std::vector<std::uint64_t> offsets_;  // byte offset of each object, from object 1
  std::uint64_t contentBytes_ = 0;
  std::unique_ptr<Deflate> content_;
  std::string text_;
};

}  // namespace vortalis
