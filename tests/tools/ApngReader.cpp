/*
 * Decodes an animated PNG into the full picture shown at each frame, for the one kind of file
 * expected: 8-bit truecolour with frames that replace their region. ReadApng walks the chunks in
 * order and gathers a frame's compressed data until the next fcTL or the end; then finishFrame
 * inflates it, Unfilter restores the pixels and the region is laid on a canvas that lasts from
 * frame to frame. A failed check ends the reading through Fail, with the reason.
 */
#include "tests/tools/ApngReader.h"

#include <zlib.h>

#include <cstdlib>

#include "tests/tools/ToolRun.h"

namespace vortalis {

namespace {

// Most significant byte first, as PNG stores numbers: 00 00 01 2C is 300. The delay fields take
// two bytes.
std::uint32_t BigEndian(const QByteArray& bytes, qsizetype at, int count = 4) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. For 10, 20 and 15 the
// estimate is 15, so c is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Truecolour rows of 8-bit channels, each with its filter byte, into an image.
bool Unfilter(const QByteArray& data, int width, int height, QImage& image) {
  const qsizetype rowBytes = 3 * static_cast<qsizetype>(width);
  // A row is its filter byte and three bytes a pixel, 451 for a width of 150; any other total is
  // refused.
  if (data.size() != (rowBytes + 1) * height) return false;
  image = QImage(width, height, QImage::Format_RGB32);
  // The row above the first counts as zeros.
  std::vector<unsigned char> previous(rowBytes, 0), row(rowBytes);
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData()) + y * (rowBytes + 1);
    const int filter = in[0];
    for (qsizetype i = 0; i < rowBytes; ++i) {
      // Three bytes back is the same channel of the pixel to the left; the filters work on
      // restored values, so these come from row and previous and not from in.
      const int left = i >= 3 ? row[i - 3] : 0, up = previous[i];
      const int corner = i >= 3 ? previous[i - 3] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          add = left;
          break;
        case 2:
          add = up;
          break;
        case 3:
          add = (left + up) / 2;
          break;
        case 4:
          add = Paeth(left, up, corner);
          break;
        default:
          return false;
      }
      // The sum wraps at 256, as the filters require: 250 plus 10 gives 4.
      row[i] = static_cast<unsigned char>(in[1 + i] + add);
    }
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
    }
    previous = row;
  }
  return true;
}

Apng Fail(Apng apng, const QString& why) {
  apng.ok = false;
  apng.error = why;
  return apng;
}

}  // namespace

Apng ReadApng(const QByteArray& file) {
  Apng apng;
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!file.startsWith(kSignature)) return Fail(apng, "no PNG signature");
  qsizetype at = 8;
  std::uint32_t nextSequence = 0;
  QImage canvas;
  QByteArray data;  // the image data of the frame being read
  ApngFrame pending{};
  bool framePending = false;
  auto finishFrame = [&]() -> bool {
    // Nothing is pending at the first fcTL, which is no failure.
    if (!framePending) return true;
    QImage region;
    if (!Unfilter(Inflate(data), pending.width, pending.height, region)) return false;
    for (int y = 0; y < pending.height; ++y) {
      for (int x = 0; x < pending.width; ++x) {
        canvas.setPixel(pending.x + x, pending.y + y, region.pixel(x, y));  // blend: source
      }
    }
    pending.canvas = canvas.copy();  // dispose: none, the next frame is drawn over this one
    apng.frames.push_back(pending);
    data.clear();
    framePending = false;
    return true;
  };
  bool ended = false;
  while (at + 12 <= file.size() && !ended) {
    const std::uint32_t length = BigEndian(file, at);
    const QByteArray type = file.mid(at + 4, 4);
    // Checked before the body is cut out, since mid would quietly return fewer bytes.
    if (at + 12 + static_cast<qsizetype>(length) > file.size()) {
      return Fail(apng, "a chunk runs past the end");
    }
    const QByteArray body = file.mid(at + 8, length);
    const std::uint32_t crc = BigEndian(file, at + 8 + length);
    // The CRC covers type and body but not the length.
    const QByteArray covered = file.mid(at + 4, 4 + length);
    if (crc32(0, reinterpret_cast<const Bytef*>(covered.constData()), covered.size()) != crc) {
      return Fail(apng, "a wrong CRC in " + QString(type));
    }
    at += 12 + length;
    if (type == "IHDR") {
      apng.width = static_cast<int>(BigEndian(body, 0));
      apng.height = static_cast<int>(BigEndian(body, 4));
      if (body.mid(8, 5) != QByteArray("\x08\x02\x00\x00\x00", 5)) {
        return Fail(apng, "not 8-bit truecolour");
      }
      canvas = QImage(apng.width, apng.height, QImage::Format_RGB32);
      canvas.fill(Qt::black);
    } else if (type == "acTL") {
      if (!apng.frames.empty() || framePending) return Fail(apng, "acTL after a frame");
      apng.declaredFrames = static_cast<int>(BigEndian(body, 0));
      apng.plays = static_cast<int>(BigEndian(body, 4));
    } else if (type == "fcTL") {
      if (!finishFrame()) return Fail(apng, "a frame's data does not decode");
      // fcTL and fdAT share one count: 0 for the first fcTL, 1 for the next, 2 for its fdAT.
      if (BigEndian(body, 0) != nextSequence++) return Fail(apng, "fcTL out of sequence");
      pending = {};
      pending.width = static_cast<int>(BigEndian(body, 4));
      pending.height = static_cast<int>(BigEndian(body, 8));
      pending.x = static_cast<int>(BigEndian(body, 12));
      pending.y = static_cast<int>(BigEndian(body, 16));
      const int numerator = static_cast<int>(BigEndian(body, 20, 2));
      const int denominator = static_cast<int>(BigEndian(body, 22, 2));
      // A denominator of 0 means hundredths, so 20 over 0 is 0.2 s.
      pending.delaySeconds = numerator / static_cast<double>(denominator ? denominator : 100);
      if (body[24] != 0 || body[25] != 0) return Fail(apng, "a dispose or blend not expected");
      if (pending.width < 1 || pending.height < 1 || pending.x + pending.width > apng.width ||
          pending.y + pending.height > apng.height) {
        return Fail(apng, "a frame outside the picture");
      }
      if (apng.frames.empty() && (pending.x || pending.y || pending.width != apng.width ||
                                  pending.height != apng.height)) {
        return Fail(apng, "a first frame smaller than the picture");
      }
      framePending = true;
    } else if (type == "IDAT") {
      // frames grows only when a frame is finished, so the first may spread over several IDAT
      // chunks.
      if (!apng.frames.empty()) return Fail(apng, "IDAT after the first frame");
      data += body;
    } else if (type == "fdAT") {
      if (BigEndian(body, 0) != nextSequence++) return Fail(apng, "fdAT out of sequence");
      if (apng.frames.empty() && !framePending) return Fail(apng, "fdAT before a frame");
      // The first four bytes are the sequence number, not image data.
      data += body.mid(4);
    } else if (type == "IEND") {
      ended = true;
    }
  }
  if (!ended) return Fail(apng, "no IEND");
  // No fcTL follows the last frame to finish it, so that is done here.
  if (!finishFrame()) return Fail(apng, "the last frame's data does not decode");
  apng.ok = true;
  return apng;
}

}  // namespace vortalis
