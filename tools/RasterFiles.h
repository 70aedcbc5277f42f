// Pictures as files: 24-bit PNG and BMP, written straight from the renderer's pixels.
#pragma once

#include "core/PixelImage.h"
#include "tools/OutputFile.h"

namespace vortalis {

// Truecolour PNG, 8 bits a channel, zlib-compressed.
bool WritePng(const PixelImage& image, OutputFile& file);

// Uncompressed 24-bit BMP, bottom-up rows, as Windows paints programs read them.
bool WriteBmp(const PixelImage& image, OutputFile& file);

}  // namespace vortalis
