// PNG: signature, IHDR, the image data in IDAT chunks as zlib hands it out, IEND.
#include <zlib.h>

#include <algorithm>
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

namespace {

// A band of rows is packed on its own, a few at once on the pool: rows of about this many bytes
// together lose almost nothing to the fresh start of each band's packing.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;

// Row y of rect as PNG stores it: a filter byte, then red, green and blue of each pixel less
// those of the row above (zeros above the first).
void FilteredRow(const PixelImage& image, const PixelRect& rect, int y, unsigned char* row) {
  *row++ = 2;  // filter type Up
  const bool first = y == rect.y;
  for (int x = rect.x; x < rect.x + rect.width; ++x) {
    const std::uint32_t pixel = image.At(x, y), above = first ? 0 : image.At(x, y - 1);
    *row++ = static_cast<unsigned char>((pixel >> 16) - (above >> 16));
    *row++ = static_cast<unsigned char>((pixel >> 8) - (above >> 8));
    *row++ = static_cast<unsigned char>(pixel - above);
  }
}

// One band's rows packed as raw deflate blocks that the next band's blocks can follow: a band
// refers to no byte before it, and all but the last end on a byte with a sync flush. The
// check sum of the rows is kept so that the stream's can be put together from the bands'.
struct PackedBand {
  std::vector<unsigned char> bytes;
  uLong adler = 0;
  uLong length = 0;
  bool ok = false;
};

void PackBand(const PixelImage& image, const PixelRect& rect, int top, int bottom, bool last,
              PackedBand& band) {
  band = PackedBand{};
  z_stream zs{};
  // zlib's fastest level: a few per cent larger than its default on dense pictures, and a
  // quarter of the time. The Up filter turns the ground of a sparse line drawing into zeros,
  // which the fast level packs better than the pixels themselves.
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(rect.width));
  unsigned char out[1 << 15];
  band.adler = adler32(0, nullptr, 0);
  bool ok = true;
  // A band of no rows still ends the stream when it is the last.
  for (int y = top; (y < bottom || (y == top && last)) && ok; ++y) {
    zs.avail_in = 0;
    if (y < bottom) {
      FilteredRow(image, rect, y, row.data());
      band.adler = adler32(band.adler, row.data(), static_cast<uInt>(row.size()));
      band.length += row.size();
      zs.next_in = row.data();
      zs.avail_in = static_cast<uInt>(row.size());
    }
    const int flush = y + 1 < bottom ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
    do {
      zs.next_out = out;
      zs.avail_out = sizeof out;
      if (deflate(&zs, flush) == Z_STREAM_ERROR) ok = false;
      band.bytes.insert(band.bytes.end(), out, out + (sizeof out - zs.avail_out));
    } while (ok && zs.avail_out == 0);
  }
  deflateEnd(&zs);
  band.ok = ok;
}

}  // namespace

bool CompressRows(const PixelImage& image, const PixelRect& rect, const Deflate::Sink& sink,
                  WorkerPool& pool) {
  const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(rect.width);
  const int rowsPerBand =
      static_cast<int>(std::max<std::size_t>(1, kBandBytes / std::max<std::size_t>(rowBytes, 1)));
  const int bands = std::max(1, (rect.height + rowsPerBand - 1) / rowsPerBand);
  // Bands go out in order, a pool's worth at a time, so that no more than that is held packed.
  const int atOnce = bands == 1 ? 1 : 2 * pool.Threads();
  std::vector<PackedBand> packed(static_cast<std::size_t>(std::min(bands, atOnce)));
  uLong adler = adler32(0, nullptr, 0);
  for (int first = 0; first < bands; first += atOnce) {
    const int count = std::min(atOnce, bands - first);
    const auto pack = [&](int i) {
      const int band = first + i;
      const int top = rect.y + band * rowsPerBand;
      const int bottom = std::min(rect.y + rect.height, top + rowsPerBand);
      PackBand(image, rect, top, bottom, band + 1 == bands, packed[i]);
    };
    if (count == 1) {
      pack(0);
    } else {
      pool.Run(count, pack);
    }
    for (int i = 0; i < count; ++i) {
      PackedBand& band = packed[i];
      if (!band.ok) return false;
      if (first + i == 0) {
        // The zlib header: deflate with a 32 KiB window, packed at the fastest level.
        band.bytes.insert(band.bytes.begin(), {0x78, 0x01});
      }
      adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
      if (first + i + 1 == bands) {
        for (int shift = 24; shift >= 0; shift -= 8) {
          band.bytes.push_back(static_cast<unsigned char>((adler >> shift) & 0xFF));
        }
      }
      sink(band.bytes.data(), band.bytes.size());
      band.bytes = {};
    }
  }
  return true;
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
