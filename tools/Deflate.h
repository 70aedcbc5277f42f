// A zlib stream fed piece by piece, so that neither a big picture nor a long PDF page is ever
// held compressed in memory as a whole. Compressed bytes go to a sink as they come.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vortalis {

class Deflate {
 public:
  using Sink = std::function<void(const unsigned char* data, std::size_t size)>;

  explicit Deflate(Sink sink, int level = Z_DEFAULT_COMPRESSION);
  Deflate(const Deflate&) = delete;
  Deflate& operator=(const Deflate&) = delete;
  ~Deflate();

  void Add(const void* data, std::size_t size);
  void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
  // Ends the stream; false when zlib failed anywhere.
  bool Finish();

 private:
  void Pump(int flush);

  Sink sink_;
  z_stream zs_{};
  std::vector<unsigned char> out_;
  bool ok_ = true;
};

}  // namespace vortalis
