// Strokes are cut to the page (the 5805-unit square, edges included) for the files a pen follows,
// and to the canvas and a margin beyond it for the printed page, so that a cut end and its round
// cap lie out of sight.
#include "core/SegmentClip.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace vortalis {
namespace {

// Runs a table of segments through ClipToPage or ClipToCanvas and checks both the returned verdict
// and the end points, which the clip functions rewrite in place. Dots have no ends to cut, so a
// separate test asks DotOnPage and DotOnCanvas only for a yes or no. The expected values put the
// page at 0 to 5805 on both axes and the canvas box 64 units farther out, at -64 to 5869.
struct ClipCase {
  const char* name;
  bool toPage;  // else to the canvas and its margin
  Segment given;
  bool kept;
  // Ends stay in the order given, so a segment running from x = 300 to 100 must not come back
  // reversed.
  Segment expected;  // when kept
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) {
  return out << c.name;
}

class SegmentClipTable : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SegmentClipTable, KeepsWhatLiesInTheBoxAndCutsTheRestAtItsEdge) {
  const ClipCase& c = GetParam();
  // Clipping writes to its argument and the parameter is const, so the test works on a copy.
  Segment s = c.given;
  const bool kept = c.toPage ? ClipToPage(s) : ClipToCanvas(s);
  ASSERT_EQ(kept, c.kept);
  if (!kept) return;
  EXPECT_NEAR(s.x1, c.expected.x1, 1e-9);
  EXPECT_NEAR(s.y1, c.expected.y1, 1e-9);
  EXPECT_NEAR(s.x2, c.expected.x2, 1e-9);
  EXPECT_NEAR(s.y2, c.expected.y2, 1e-9);
}

// One segment from x = -50 to 100 is tried against both boxes: the page cuts it at 0, while the
// canvas keeps it whole because -50 is inside -64.
INSTANTIATE_TEST_SUITE_P(
    PageAndCanvas, SegmentClipTable,
    ::testing::Values(
        ClipCase{"inside the page", true, {100, 200, 300, 400}, true, {100, 200, 300, 400}},
        ClipCase{"across the page corner to corner",
                 true,
                 {-100, -100, 6000, 6000},
                 true,
                 {0, 0, 5805, 5805}},
        ClipCase{"along the page's left edge", true, {0, 100, 0, 200}, true, {0, 100, 0, 200}},
        ClipCase{"along the page's right edge",
                 true,
                 {5805, 100, 5805, 200},
                 true,
                 {5805, 100, 5805, 200}},
        ClipCase{"along the page's bottom edge",
                 true,
                 {300, 5805, 100, 5805},
                 true,
                 {300, 5805, 100, 5805}},
        ClipCase{"from outside to the page's edge", true, {-100, 50, 0, 50}, true, {0, 50, 0, 50}},
        ClipCase{"just outside the page", true, {-0.5, 100, -0.5, 200}, false, {}},
        ClipCase{"out over the page's edge", true, {-50, 100, 100, 100}, true, {0, 100, 100, 100}},
        ClipCase{"into the canvas margin", false, {-50, 100, 100, 100}, true, {-50, 100, 100, 100}},
        ClipCase{
            "beyond the canvas margin", false, {-100, 100, 100, 100}, true, {-64, 100, 100, 100}},
        ClipCase{"beyond the margin on the far side",
                 false,
                 {100, 5805, 100, 9000},
                 true,
                 {100, 5805, 100, 5869}},
        ClipCase{"wholly beyond the margin", false, {-70, 0, -65, 5000}, false, {}}),
    [](const testing::TestParamInfo<ClipCase>& info) {
      std::string name = info.param.name;
      // GoogleTest takes only letters, digits and underscores here and needs unique names, so two
      // rows must differ in more than punctuation. The cast keeps a negative char out of isalnum,
      // where it would be undefined.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(SegmentClip, DotsOnTheEdgesAreKeptAndThoseBeyondAreNot) {
  EXPECT_TRUE(DotOnPage(0, 0));
  EXPECT_TRUE(DotOnPage(5805, 5805));
  EXPECT_TRUE(DotOnPage(5805, 10));
  // One coordinate out of range is enough to reject a dot.
  EXPECT_FALSE(DotOnPage(5805.5, 10));
  EXPECT_FALSE(DotOnPage(10, -0.5));
  EXPECT_TRUE(DotOnCanvas(-64, 5869));
  EXPECT_TRUE(DotOnCanvas(-30, 10));
  EXPECT_FALSE(DotOnCanvas(-64.5, 10));
  EXPECT_FALSE(DotOnCanvas(10, 5869.5));
}

}  // namespace
}  // namespace vortalis
