// APNG: the still PNG's chunks with an acTL after the header; each frame is an fcTL telling its
// rectangle and delay, then its image data: IDAT for the first frame, which is also the picture
// decoders without animation show, fdAT for the others. fcTL and fdAT are numbered in one
// sequence.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/PngChunks.h"
#include "tools/ReplayWriter.h"

namespace vortalis {

namespace {

constexpr int kDisposeNone = 0;  // the frame stays for the next one to be drawn over
constexpr int kBlendSource = 0;  // the frame's rectangle replaces what was there

class AnimatedPng : public ReplayWriter {
 public:
  AnimatedPng(OutputFile& file, const ReplayTiming& timing) : file_(file), timing_(timing) {}

  bool AddFrame(const PixelImage& picture) override {
    if (frame_ == 0) {
      WritePngStart(file_, picture.Width(), picture.Height());
      std::string control;
      PutBigEndian(control, static_cast<std::uint32_t>(timing_.frames));
      PutBigEndian(control, 0);  // played without end
      WritePngChunk(file_, "acTL", control);
    }
    const PixelRect rect =
        frame_ == 0 ? PixelRect{0, 0, picture.Width(), picture.Height()} : ChangedRect(picture);
    WriteFrameControl(rect);
    bool compressed;
    if (frame_ == 0) {
      compressed = CompressRows(picture, rect, [this](const unsigned char* data, std::size_t size) {
        WritePngChunk(file_, "IDAT", data, size);
      });
    } else {
      compressed = CompressRows(picture, rect, [this](const unsigned char* data, std::size_t size) {
        std::string chunk;
        PutBigEndian(chunk, sequence_++);
        chunk.append(reinterpret_cast<const char*>(data), size);
        WritePngChunk(file_, "fdAT", chunk);
      });
    }
    previous_.assign(picture.Storage().begin(), picture.Storage().end());
    ++frame_;
    return compressed;
  }

  bool Finish() override {
    WritePngChunk(file_, "IEND", nullptr, 0);
    return frame_ == timing_.frames;
  }

 private:
  // The smallest rectangle holding every pixel that differs from the frame before; a frame
  // that changes nothing still needs one pixel.
  PixelRect ChangedRect(const PixelImage& picture) const {
    const int width = picture.Width(), height = picture.Height();
    const std::size_t stride = picture.Storage().size() / static_cast<std::size_t>(height);
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* now = picture.Storage().data() + y * stride;
      const std::uint32_t* before = previous_.data() + y * stride;
      if (std::equal(now, now + width, before)) continue;
      top = std::min(top, y);
      bottom = y;
      int x = 0;
      while (now[x] == before[x]) ++x;
      left = std::min(left, x);
      x = width - 1;
      while (now[x] == before[x]) --x;
      right = std::max(right, x);
    }
    if (bottom < 0) return PixelRect{0, 0, 1, 1};
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
  }

  void WriteFrameControl(const PixelRect& rect) {
    const bool last = frame_ + 1 == timing_.frames;
    std::string control;
    PutBigEndian(control, sequence_++);
    PutBigEndian(control, static_cast<std::uint32_t>(rect.width));
    PutBigEndian(control, static_cast<std::uint32_t>(rect.height));
    PutBigEndian(control, static_cast<std::uint32_t>(rect.x));
    PutBigEndian(control, static_cast<std::uint32_t>(rect.y));
    // The delay as a fraction of seconds: 1/fps, or the hold in hundredths.
    const auto hold = static_cast<std::uint32_t>(std::lround(timing_.hold * 100));
    PutBigEndian(control, last ? hold : 1, 2);
    PutBigEndian(control, last ? 100 : static_cast<std::uint32_t>(timing_.fps), 2);
    control += static_cast<char>(kDisposeNone);
    control += static_cast<char>(kBlendSource);
    WritePngChunk(file_, "fcTL", control);
  }

  OutputFile& file_;
  ReplayTiming timing_;
  int frame_ = 0;
  std::uint32_t sequence_ = 0;
  std::vector<std::uint32_t> previous_;
};

}  // namespace

std::unique_ptr<ReplayWriter> MakeAnimatedPng(OutputFile& file, const ReplayTiming& timing) {
  return std::make_unique<AnimatedPng>(file, timing);
}

}  // namespace vortalis
