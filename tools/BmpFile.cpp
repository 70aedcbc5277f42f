// BMP: a 14-byte file header, a 40-byte BITMAPINFOHEADER, then rows bottom-up in B, G, R order,
// each padded to a multiple of four bytes.
#include <string>
#include <vector>

#include "tools/RasterFiles.h"

namespace vortalis {

namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

constexpr std::uint32_t kHeaderBytes = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

}  // namespace

bool WriteBmp(const PixelImage& image, OutputFile& file) {
  const std::uint32_t rowBytes = (3 * static_cast<std::uint32_t>(image.Width()) + 3) & ~3u;
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(rowBytes) * image.Height();
  if (kHeaderBytes + dataBytes > 0xFFFFFFFFull) return false;  // beyond what BMP can describe

  std::string header = "BM";
  PutLittleEndian(header, static_cast<std::uint32_t>(kHeaderBytes + dataBytes), 4);
  PutLittleEndian(header, 0, 4);  // reserved
  PutLittleEndian(header, kHeaderBytes, 4);
  PutLittleEndian(header, 40, 4);
  PutLittleEndian(header, static_cast<std::uint32_t>(image.Width()), 4);
  PutLittleEndian(header, static_cast<std::uint32_t>(image.Height()), 4);
  PutLittleEndian(header, 1, 2);   // planes
  PutLittleEndian(header, 24, 2);  // bits per pixel
  PutLittleEndian(header, 0, 4);   // no compression
  PutLittleEndian(header, static_cast<std::uint32_t>(dataBytes), 4);
  PutLittleEndian(header, kPixelsPerMetre, 4);
  PutLittleEndian(header, kPixelsPerMetre, 4);
  PutLittleEndian(header, 0, 4);  // colours used
  PutLittleEndian(header, 0, 4);  // important colours
  file.Write(header);

  std::vector<unsigned char> row(rowBytes, 0);
  for (int y = image.Height() - 1; y >= 0; --y) {
    unsigned char* out = row.data();
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint32_t pixel = image.At(x, y);
      *out++ = static_cast<unsigned char>(pixel);
      *out++ = static_cast<unsigned char>(pixel >> 8);
      *out++ = static_cast<unsigned char>(pixel >> 16);
    }
    file.Write(row.data(), row.size());
  }
  return true;
}

}  // namespace vortalis
