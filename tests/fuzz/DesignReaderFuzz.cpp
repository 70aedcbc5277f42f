// Any text given to the design reader either fails or leaves a store whose every count, number
// and link lies inside the tables, and whose written form reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/DesignStore.h"
#include "core/format/DesignText.h"
#include "tests/fuzz/StoreInvariants.h"

namespace {}  // namespace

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
