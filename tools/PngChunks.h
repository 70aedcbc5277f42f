// The pieces PNG files are made of, shared by the still and the animated PNG: chunks, and the
// rows of a picture (or of a rectangle of it) filtered and compressed as image data.
#pragma once

#include <cstdint>
#include <string>

#include "core/PixelImage.h"
#include "core/WorkerPool.h"
#include "tools/Deflate.h"
#include "tools/OutputFile.h"

namespace vortalis {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

void PutBigEndian(std::string& out, std::uint32_t value, int bytes = 4);

void WritePngChunk(OutputFile& file, const char type[4], const void* data, std::size_t size);
inline void WritePngChunk(OutputFile& file, const char type[4], const std::string& data) {
  WritePngChunk(file, type, data.data(), data.size());
}

// The signature and the header of a truecolour picture, 8 bits a channel.
void WritePngStart(OutputFile& file, int width, int height);

// The rows of `rect`, each less the row above it (the Up filter), as image data compressed at
// zlib's fastest level, handed to `sink` as it comes; false when compression failed. Bands of
// rows are packed on `pool`'s threads, a few at a time, and handed over in order.
bool CompressRows(const PixelImage& image, const PixelRect& rect, const Deflate::Sink& sink,
                  WorkerPool& pool = WorkerPool::Shared());

}  // namespace vortalis
