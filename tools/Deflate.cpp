/*
 * Input goes to zlib in slices of at most 64 KiB, and output reaches the sink through one reused
 * buffer, so the sink must use or copy the bytes before it returns. Finish comes once, after the
 * last Add.
 */
#include "tools/Deflate.h"

namespace vortalis {

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

Deflate::Deflate(Sink sink, int level) : sink_(std::move(sink)), out_(kChunk) {
  ok_ = deflateInit(&zs_, level) == Z_OK;
}

Deflate::~Deflate() {
  deflateEnd(&zs_);
}

void Deflate::Pump(int flush) {
  // A full buffer may mean zlib holds more output, so it runs again. If nothing was left, that
  // call makes no progress, which is not an error here.
  do {
    zs_.next_out = out_.data();
    zs_.avail_out = static_cast<uInt>(out_.size());
    const int status = deflate(&zs_, flush);
    if (status == Z_STREAM_ERROR) {
      ok_ = false;
      return;
    }
    const std::size_t produced = out_.size() - zs_.avail_out;
    if (produced > 0) sink_(out_.data(), produced);
  } while (zs_.avail_out == 0);
}

void Deflate::Add(const void* data, std::size_t size) {
  if (!ok_) return;
  auto* bytes = static_cast<const unsigned char*>(data);
  // avail_in is 32 bits wide; a big buffer goes in slices.
  while (size > 0) {
    const std::size_t slice = size < kChunk ? size : kChunk;
    zs_.next_in = const_cast<unsigned char*>(bytes);
    zs_.avail_in = static_cast<uInt>(slice);
    Pump(Z_NO_FLUSH);
    bytes += slice;
    size -= slice;
  }
}

bool Deflate::Finish() {
  if (!ok_) return false;
  zs_.next_in = nullptr;
  zs_.avail_in = 0;
  Pump(Z_FINISH);
  return ok_;
}

}  // namespace vortalis
