// Any text given to the design reader either fails or leaves a store whose every count, number
// and link lies inside the tables, and whose written form reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/DesignStore.h"
#include "files/format/DesignText.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireInsideTables(const vortalis::DesignStore& s) {
  using namespace vortalis;
  Require(s.CurrentPoint >= 0 && s.CurrentPoint <= kMaxPoint);
  Require(s.CommittedLayers >= 0 && s.CommittedLayers <= kMaxLayer);
  for (int layer = 0; layer < kLayers; ++layer) {
    Require(s.LayerCount[layer] >= 0 && s.LayerCount[layer] <= kMaxPoint);
    Require(s.LayerParent[layer] >= 0 && s.LayerParent[layer] <= kMaxLayer);
    for (int i = 0; i < kPointRows; ++i) {
      Require(s.PointLink[layer][i] >= 0 && s.PointLink[layer][i] <= kMaxLayer);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortalis;
  static auto store = std::make_unique<DesignStore>();
  static auto again = std::make_unique<DesignStore>();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!ReadDesignText(text, *store).ok) return 0;
  RequireInsideTables(*store);
  store->LayerCount[0] = store->CurrentPoint;
  const std::string written = WriteDesignText(*store);
  Require(ReadDesignText(written, *again).ok);
  again->LayerCount[0] = again->CurrentPoint;
  Require(WriteDesignText(*again) == written);
  return 0;
}
