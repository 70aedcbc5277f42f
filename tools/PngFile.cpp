// PNG: signature, IHDR, the image data in IDAT chunks as zlib hands it out, IEND.
#include <zlib.h>

#include <string>
#include <vector>

#include "tools/PngChunks.h"
#include "tools/RasterFiles.h"

namespace vortalis {

void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
    out += static_cast<char>((value >> shift) & 0xFF);
  }
}

void WritePngChunk(OutputFile& file, const char type[4], const void* data, std::size_t size) {
  std::string head;
  PutBigEndian(head, static_cast<std::uint32_t>(size));
  head.append(type, 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (size > 0) crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size));
  std::string tail;
  PutBigEndian(tail, static_cast<std::uint32_t>(crc));
  file.Write(head);
  file.Write(data, size);
  file.Write(tail);
}

void WritePngStart(OutputFile& file, int width, int height) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.Write(kSignature, sizeof kSignature);
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits, truecolour, deflate, the five basic filters, no interlace
  header += std::string{8, 2, 0, 0, 0};
  WritePngChunk(file, "IHDR", header);
}

bool CompressRows(const PixelImage& image, const PixelRect& rect, const Deflate::Sink& sink) {
  // zlib's fastest level: a few per cent larger than its default on dense pictures, and a
  // quarter of the time. Each row is taken less the row above it (the Up filter, a plain
  // subtraction): on sparse line drawings that turns the ground into zeros the fast level packs
  // better than the pixels themselves.
  Deflate deflate(sink, Z_BEST_SPEED);
  const std::size_t bytes = 3 * static_cast<std::size_t>(rect.width);
  std::vector<unsigned char> previous(bytes, 0), current(bytes), row(1 + bytes);
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    unsigned char* out = current.data();
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const std::uint32_t pixel = image.At(x, y);
      *out++ = static_cast<unsigned char>(pixel >> 16);
      *out++ = static_cast<unsigned char>(pixel >> 8);
      *out++ = static_cast<unsigned char>(pixel);
    }
    row[0] = 2;  // filter type Up
    for (std::size_t i = 0; i < bytes; ++i) {
      row[1 + i] = static_cast<unsigned char>(current[i] - previous[i]);
    }
    deflate.Add(row.data(), row.size());
    previous.swap(current);
  }
  return deflate.Finish();
}

bool WritePng(const PixelImage& image, OutputFile& file) {
  WritePngStart(file, image.Width(), image.Height());
  const bool compressed = CompressRows(image, {0, 0, image.Width(), image.Height()},
                                       [&file](const unsigned char* data, std::size_t size) {
                                         WritePngChunk(file, "IDAT", data, size);
                                       });
  if (!compressed) return false;
  WritePngChunk(file, "IEND", nullptr, 0);
  return true;
}

}  // namespace vortalis
