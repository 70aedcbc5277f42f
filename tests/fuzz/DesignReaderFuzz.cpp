// Any text given to the design reader either fails or leaves a store whose every count, number
// and link lies inside the tables, and whose written form reads back to the same text (or, next
// to some powers of ten, to one that differs in a float's seventh digit and then stays).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/DesignStore.h"
#include "core/format/DesignText.h"
#include "tests/fuzz/StoreInvariants.h"

namespace {

// Seven significant digits bring back the very float almost always; next to some powers of ten
// the float nearest the text is written one digit lower ("1E+28" reads as 9.999999E+27). So two
// writings may differ there, and only there: each number the same, but for a float (written with
// a point or an exponent) that moves by no more than its seventh digit.
bool SameButForTheSeventhDigit(const std::string& a, const std::string& b) {
  const auto floating = [](const std::string& t) {
    return t.find_first_of(".E") != std::string::npos;
  };
  std::size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && std::isspace(static_cast<unsigned char>(a[i]))) ++i;
    while (j < b.size() && std::isspace(static_cast<unsigned char>(b[j]))) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    const std::size_t endA = a.find_first_of(" \r\n", i), endB = b.find_first_of(" \r\n", j);
    const std::string x = a.substr(i, endA - i), y = b.substr(j, endB - j);
    i = endA == std::string::npos ? a.size() : endA;
    j = endB == std::string::npos ? b.size() : endB;
    if (x == y) continue;
    if (!floating(x) && !floating(y)) return false;
    const double u = std::strtod(x.c_str(), nullptr), v = std::strtod(y.c_str(), nullptr);
    if (std::fabs(u - v) > 1e-6 * std::max(std::fabs(u), std::fabs(v))) return false;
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
  const std::string rewritten = WriteDesignText(*again);
  if (rewritten == written) return 0;
  // Written once more, the text stays.
  Require(SameButForTheSeventhDigit(written, rewritten));
  Require(ReadDesignText(rewritten, *again).ok);
  again->LayerCount[0] = again->CurrentPoint;
  Require(WriteDesignText(*again) == rewritten);
  return 0;
}
