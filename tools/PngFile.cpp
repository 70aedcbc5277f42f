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
  header += std::string{8, 2, 0, 0, 0};  // 8 bits, truecolour, deflate, no filter, no interlace
  WritePngChunk(file, "IHDR", header);
}

bool CompressRows(const PixelImage& image, const PixelRect& rect, const Deflate::Sink& sink) {
  Deflate deflate(sink);
  std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(rect.width));
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    row[0] = 0;  // filter type None
    unsigned char* out = row.data() + 1;
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const std::uint32_t pixel = image.At(x, y);
      *out++ = static_cast<unsigned char>(pixel >> 16);
      *out++ = static_cast<unsigned char>(pixel >> 8);
      *out++ = static_cast<unsigned char>(pixel);
    }
    deflate.Add(row.data(), row.size());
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
