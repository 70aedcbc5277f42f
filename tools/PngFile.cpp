// PNG: signature, IHDR, the image data in IDAT chunks as zlib hands it out, IEND.
#include <zlib.h>

#include <array>
#include <string>
#include <vector>

#include "tools/Deflate.h"
#include "tools/RasterFiles.h"

namespace vortalis {

namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void WriteChunk(OutputFile& file, const char type[4], const unsigned char* data, std::size_t size) {
  std::string head;
  PutBigEndian(head, static_cast<std::uint32_t>(size));
  head.append(type, 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::string tail;
  PutBigEndian(tail, static_cast<std::uint32_t>(crc));
  file.Write(head);
  file.Write(data, size);
  file.Write(tail);
}

}  // namespace

bool CompressImageData(const PixelImage& image, const Deflate::Sink& sink) {
  // zlib's fastest level: a few per cent larger than its default on dense pictures, and a
  // quarter of the time. Each row is taken less the row above it (the Up filter, a plain
  // subtraction): on sparse line drawings that turns the ground into zeros the fast level packs
  // better than the pixels themselves.
  Deflate deflate(sink, Z_BEST_SPEED);
  const std::size_t bytes = 3 * static_cast<std::size_t>(image.Width());
  std::vector<unsigned char> previous(bytes, 0), current(bytes), row(1 + bytes);
  for (int y = 0; y < image.Height(); ++y) {
    unsigned char* out = current.data();
    for (int x = 0; x < image.Width(); ++x) {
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
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.Write(kSignature, sizeof kSignature);

  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.Width()));
  PutBigEndian(header, static_cast<std::uint32_t>(image.Height()));
  header +=
      std::string{8, 2, 0, 0, 0};  // 8 bits, truecolour, deflate, adaptive filters, no interlace
  WriteChunk(file, "IHDR", reinterpret_cast<const unsigned char*>(header.data()), header.size());

  const bool compressed =
      CompressImageData(image, [&file](const unsigned char* data, std::size_t size) {
        WriteChunk(file, "IDAT", data, size);
      });
  if (!compressed) return false;
  WriteChunk(file, "IEND", nullptr, 0);
  return true;
}

}  // namespace vortalis
