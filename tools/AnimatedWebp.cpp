// Animated WebP through libwebp's animation encoder, which finds the changed rectangle of each
// frame itself. Lossless, so every frame shows the picture's exact pixels.
#include <webp/encode.h>
#include <webp/mux.h>

#include <cmath>

#include "tools/ReplayWriter.h"

namespace vortalis {

namespace {

// Of libwebp's efforts 0 (fastest) to 6, the one that keeps a long replay quick to make; the
// files are hardly larger than at the default.
constexpr int kMethod = 1;
constexpr float kLosslessEffort = 25;

class AnimatedWebp : public ReplayWriter {
 public:
  AnimatedWebp(OutputFile& file, const ReplayTiming& timing) : file_(file), timing_(timing) {
    WebPConfigInit(&config_);
    config_.lossless = 1;
    config_.method = kMethod;
    config_.quality = kLosslessEffort;
  }
  ~AnimatedWebp() override {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
  }

  bool AddFrame(const PixelImage& picture) override {
    if (!encoder_) {
      WebPAnimEncoderOptions options;
      if (!WebPAnimEncoderOptionsInit(&options)) return false;
      options.anim_params.loop_count = 0;  // played without end
      options.allow_mixed = 0;
      encoder_ = WebPAnimEncoderNew(picture.Width(), picture.Height(), &options);
      if (!encoder_) return false;
    }
    WebPPicture frame;
    if (!WebPPictureInit(&frame)) return false;
    frame.use_argb = 1;
    frame.width = picture.Width();
    frame.height = picture.Height();
    // The pixels are 0xAARRGGBB words, so in memory B, G, R, A.
    const int rowBytes = static_cast<int>(picture.Storage().size() / picture.Height() * 4);
    bool ok = WebPPictureImportBGRX(
        &frame, reinterpret_cast<const std::uint8_t*>(picture.Storage().data()), rowBytes);
    ok = ok && WebPAnimEncoderAdd(encoder_, &frame, Timestamp(frame_), &config_);
    WebPPictureFree(&frame);
    ++frame_;
    return ok;
  }

  bool Finish() override {
    if (!encoder_ || frame_ != timing_.frames) return false;
    // The last frame lasts until this time.
    const int end = Timestamp(frame_ - 1) + static_cast<int>(std::lround(timing_.hold * 1000));
    if (!WebPAnimEncoderAdd(encoder_, nullptr, end, nullptr)) return false;
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder_, &data)) return false;
    file_.Write(data.bytes, data.size);
    WebPDataClear(&data);
    return true;
  }

 private:
  // Milliseconds from the start at which frame `n` (from 0) is shown.
  int Timestamp(int n) const { return static_cast<int>(std::lround(n * 1000.0 / timing_.fps)); }

  OutputFile& file_;
  ReplayTiming timing_;
  WebPConfig config_;
  WebPAnimEncoder* encoder_ = nullptr;
  int frame_ = 0;
};

}  // namespace

std::unique_ptr<ReplayWriter> MakeAnimatedWebp(OutputFile& file, const ReplayTiming& timing) {
  return std::make_unique<AnimatedWebp>(file, timing);
}

}  // namespace vortalis
