// The replay of a design in one file: one frame per point, shown for 1/fps seconds each, the
// last one for the hold time, over and over.
#pragma once

#include <memory>

#include "core/PixelImage.h"
#include "tools/OutputFile.h"
#include "tools/RenderOptions.h"

namespace vortalis {

struct ReplayTiming {
  int frames;  // how many frames will come
  int fps;
  double hold;  // seconds
};

class ReplayWriter {
 public:
  virtual ~ReplayWriter() = default;
  // The frames in order, each the whole picture as it is after the next point; false on failure.
  virtual bool AddFrame(const PixelImage& picture) = 0;
  // After the last frame: completes the file.
  virtual bool Finish() = 0;
};

// An animated PNG: every frame after the first holds only the rectangle that changed.
std::unique_ptr<ReplayWriter> MakeAnimatedPng(OutputFile& file, const ReplayTiming& timing);
// An animated WebP, losslessly compressed, so that every frame has the picture's exact pixels.
std::unique_ptr<ReplayWriter> MakeAnimatedWebp(OutputFile& file, const ReplayTiming& timing);

}  // namespace vortalis
