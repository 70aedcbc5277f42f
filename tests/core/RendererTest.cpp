#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "core/DesignStore.h"
#include "core/Geometry.h"
#include "core/Renderer.h"
#include "tests/core/RecordingSurface.h"

namespace vortalis {
namespace {

constexpr float kCentre = 2902;
constexpr double kPi = 3.14159265358979323846;
constexpr Color kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// One copy of a stroke in window units: the copy of the point and the copy of the previous point.
struct CopyEnds {
  float x, y, px, py;
};

// The copies of one stroke worked out step by step as the drawing rules state them: angles and
// positions kept in 32-bit floats, square roots, sines and cosines taken in double.
std::vector<CopyEnds> RuleCopies(float xc, float yc, float xp, float yp, int parts, bool mirrored) {
  const float tc = static_cast<float>(std::sqrt(double{xc} * xc + double{yc} * yc));
  const float tp = static_cast<float>(std::sqrt(double{xp} * xp + double{yp} * yp));
  const float s = static_cast<float>(6.283186 / parts);
  float ac = PolarAngle(xc, yc);
  float ap = PolarAngle(xp, yp);
  float m = static_cast<float>(1.5707965 - s);
  auto ends = [&](float angleC, float angleP) {
    const auto x = static_cast<float>(tc * std::cos(double{angleC}));
    const auto y = static_cast<float>(tc * std::sin(double{angleC}));
    const auto px = static_cast<float>(tp * std::cos(double{angleP}));
    const auto py = static_cast<float>(tp * std::sin(double{angleP}));
    return CopyEnds{x + kCentre, y + kCentre, px + kCentre, py + kCentre};
  };
  std::vector<CopyEnds> copies;
  for (int k = 0; k < parts; ++k) {
    ac += s;
    ap += s;
    copies.push_back(ends(ac, ap));
    if (mirrored) {
      const float d = m + m - s;
      copies.push_back(ends(d - ac, d - ap));
    }
    m += s;
  }
  return copies;
}

// Where copy `k` of a centred point lies by plain geometry: turned by k + 1 steps of a true turn,
// or, mirrored, reflected in the vertical axis and turned by k - 4 steps.
void ExpectAtGeometricCopy(float sx, float sy, float x, float y, int parts, int k, bool mirror) {
  const double r = std::hypot(double{x}, double{y});
  const double own = std::atan2(double{y}, double{x});
  const double step = 2 * kPi / parts;
  const double a = mirror ? kPi - own + (k - 4) * step : own + (k + 1) * step;
  EXPECT_NEAR(sx, kCentre + r * std::cos(a), 0.5) << "copy " << k << (mirror ? " mirrored" : "");
  EXPECT_NEAR(sy, kCentre + r * std::sin(a), 0.5) << "copy " << k << (mirror ? " mirrored" : "");
}

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : store(std::make_unique<DesignStore>()), renderer(*store, surface) {
    renderer.SetPointFailedHandler([this] { ++failures; });
  }

  void SetPoint(int layer, int point, float x, float y, int repeats, Logical bilateral,
                Color color = 0xFFFFFF) {
    store->PointX[layer][point] = x;
    store->PointY[layer][point] = y;
    store->PointRepeats[layer][point] = static_cast<std::int16_t>(repeats);
    store->Bilateral[layer][point] = bilateral;
    store->PointColor[layer][point] = color;
    if (store->LayerCount[layer] < point)
      store->LayerCount[layer] = static_cast<std::int16_t>(point);
  }

  // Hangs layer `piece` on point `anchor` of layer `parent`.
  void Hang(int piece, int parent, int anchor, float scale) {
    store->PointLink[parent][anchor] = static_cast<std::int16_t>(piece);
    store->LayerParent[piece] = static_cast<std::int16_t>(parent);
    store->LayerAnchor[piece] = static_cast<std::int16_t>(anchor);
    store->LayerScale[piece] = scale;
  }

  std::unique_ptr<DesignStore> store;
  RecordingSurface surface;
  Renderer renderer;
  int failures = 0;
};

struct CopiesCase {
  int parts;
  bool bilateral;
};

std::ostream& operator<<(std::ostream& os, const CopiesCase& c) {
  return os << c.parts << (c.bilateral ? " bilateral" : " swastika");
}

class CopiesTest : public RendererTest, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(CopiesTest, LinesGoToEveryTurnedAndMirroredCopy) {
  const auto [parts, bilateral] = GetParam();
  const float xp = -300, yp = 450, xc = 1200, yc = -700;
  SetPoint(0, 1, xp, yp, parts, kFalse);
  SetPoint(0, 2, xc, yc, parts, bilateral ? kTrue : kFalse, kGreen);

  EXPECT_EQ(renderer.DrawDesignPoint(2, DrawMode::Final), DrawResult::Drawn);

  const std::vector<CopyEnds> expected = RuleCopies(xc, yc, xp, yp, parts, bilateral);
  ASSERT_EQ(surface.strokes.size(), static_cast<std::size_t>(parts * (bilateral ? 2 : 1)));
  ASSERT_EQ(surface.strokes.size(), expected.size());
  for (std::size_t j = 0; j < expected.size(); ++j) {
    const RecordedStroke& s = surface.strokes[j];
    ASSERT_FALSE(s.dot);
    EXPECT_EQ(s.color, kGreen);
    EXPECT_FLOAT_EQ(s.x1, expected[j].x) << "stroke " << j;
    EXPECT_FLOAT_EQ(s.y1, expected[j].y) << "stroke " << j;
    EXPECT_FLOAT_EQ(s.x2, expected[j].px) << "stroke " << j;
    EXPECT_FLOAT_EQ(s.y2, expected[j].py) << "stroke " << j;
    const int k = static_cast<int>(bilateral ? j / 2 : j);
    const bool mirror = bilateral && j % 2 == 1;
    ExpectAtGeometricCopy(s.x1, s.y1, xc, yc, parts, k, mirror);
    ExpectAtGeometricCopy(s.x2, s.y2, xp, yp, parts, k, mirror);
  }
  EXPECT_TRUE(store->Modified);
  EXPECT_EQ(failures, 0);
}

TEST_P(CopiesTest, PreviewShowsTheSameCopiesAsShapes) {
  const auto [parts, bilateral] = GetParam();
  SetPoint(0, 1, 40, 2000, parts, kFalse);
  SetPoint(0, 2, -2500, -90, parts, bilateral ? kTrue : kFalse, kBlue);

  EXPECT_EQ(renderer.DrawDesignPoint(2, DrawMode::Preview), DrawResult::Drawn);

  const std::vector<CopyEnds> expected = RuleCopies(-2500, -90, 40, 2000, parts, bilateral);
  const int count = static_cast<int>(expected.size());
  EXPECT_TRUE(surface.strokes.empty());
  EXPECT_EQ(store->PreviewLineCount, count);
  EXPECT_EQ(surface.VisiblePreviewLines(), count);
  for (int i = 1; i <= count; ++i) {
    const RecordedPreviewLine& line = surface.preview[i];
    EXPECT_EQ(line.color, kBlue);
    EXPECT_FLOAT_EQ(line.x1, expected[i - 1].x) << "shape " << i;
    EXPECT_FLOAT_EQ(line.y1, expected[i - 1].y) << "shape " << i;
    EXPECT_FLOAT_EQ(line.x2, expected[i - 1].px) << "shape " << i;
    EXPECT_FLOAT_EQ(line.y2, expected[i - 1].py) << "shape " << i;
  }
  EXPECT_FALSE(store->Modified);
}

INSTANTIATE_TEST_SUITE_P(RepeatsAndStyles, CopiesTest,
                         ::testing::Values(CopiesCase{1, false}, CopiesCase{1, true},
                                           CopiesCase{8, false}, CopiesCase{8, true},
                                           CopiesCase{99, false}, CopiesCase{99, true}));

TEST_F(RendererTest, OnePartBilateralIsThePointAndItsMirrorImage) {
  SetPoint(0, 1, 700, 350, 1, kTrue);
  renderer.DrawDesignPoint(1, DrawMode::Final);
  ASSERT_EQ(surface.strokes.size(), 2u);
  EXPECT_NEAR(surface.strokes[0].x1, kCentre + 700, 0.05);
  EXPECT_NEAR(surface.strokes[0].y1, kCentre + 350, 0.05);
  // Mirrored in the vertical axis through the centre.
  EXPECT_NEAR(surface.strokes[1].x1, kCentre - 700, 0.05);
  EXPECT_NEAR(surface.strokes[1].y1, kCentre + 350, 0.05);
}

TEST_F(RendererTest, FirstPointAndPointsAfterANoConnectFlagAreDots) {
  SetPoint(0, 1, 100, 200, 3, kFalse);
  SetPoint(0, 2, 300, -50, 3, kFalse);
  SetPoint(0, 3, -400, 10, 3, kFalse);
  SetPoint(0, 4, -20, 900, 3, kFalse);
  store->NoConnect[0][3] = kTrue;  // point 4 starts a new stroke

  renderer.DrawDesign(DrawMode::Final);

  ASSERT_EQ(surface.strokes.size(), 12u);
  const bool dotExpected[4] = {true, false, false, true};
  for (std::size_t j = 0; j < 12; ++j) EXPECT_EQ(surface.strokes[j].dot, dotExpected[j / 3]) << j;
  EXPECT_EQ(surface.refreshes, 4);
}

TEST_F(RendererTest, ADotPreviewsAsAShortDiagonal) {
  SetPoint(0, 1, 100, 200, 2, kFalse, kRed);
  renderer.DrawDesignPoint(1, DrawMode::Preview);
  ASSERT_EQ(surface.VisiblePreviewLines(), 2);
  const std::vector<CopyEnds> expected = RuleCopies(100, 200, 0, 0, 2, false);
  for (int i = 1; i <= 2; ++i) {
    const RecordedPreviewLine& line = surface.preview[i];
    EXPECT_FLOAT_EQ(line.x1, expected[i - 1].x);
    EXPECT_FLOAT_EQ(line.y1, expected[i - 1].y);
    EXPECT_FLOAT_EQ(line.x2, line.x1 + 15);
    EXPECT_FLOAT_EQ(line.y2, line.y1 + 15);
    EXPECT_EQ(line.color, kRed);
  }
}

TEST_F(RendererTest, PreviousPointIsTurnedByTheNewPointsStep) {
  SetPoint(0, 1, 500, 0, 4, kFalse);
  SetPoint(0, 2, 0, 800, 6, kFalse);
  renderer.DrawDesignPoint(2, DrawMode::Final);
  ASSERT_EQ(surface.strokes.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    // Six copies of point 1 at sixths of a turn, not the quarters of its own part count.
    ExpectAtGeometricCopy(surface.strokes[k].x2, surface.strokes[k].y2, 500, 0, 6, k, false);
  }
}

struct PreviewCase {
  int parts;
  bool bilateral;
  int visibleAfter;  // shapes visible after the call; 198 were visible before it
  int shownByCall;
  int hiddenFrom;  // the first shape the call hides, 0 when it hides none
  int failures;
};

std::ostream& operator<<(std::ostream& os, const PreviewCase& c) {
  return os << c.parts << (c.bilateral ? " bilateral" : " swastika");
}

class PreviewShapesTest : public RendererTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewShapesTest, ReplaceTheEarlierPreviewOrFailWithoutHidingIt) {
  const PreviewCase& c = GetParam();
  SetPoint(0, 1, 10, 20, 99, kTrue);
  renderer.DrawDesignPoint(1, DrawMode::Preview);
  ASSERT_EQ(surface.VisiblePreviewLines(), kPreviewLines);
  surface.shown.clear();
  surface.hideCalls.clear();

  SetPoint(0, 2, 1000, 1000, c.parts, c.bilateral ? kTrue : kFalse);
  const DrawResult result = renderer.DrawDesignPoint(2, DrawMode::Preview);

  EXPECT_EQ(result, c.failures ? DrawResult::Failed : DrawResult::Drawn);
  EXPECT_EQ(failures, c.failures);
  EXPECT_EQ(surface.VisiblePreviewLines(), c.visibleAfter);
  EXPECT_EQ(static_cast<int>(surface.shown.size()), c.shownByCall);
  for (std::size_t i = 0; i < surface.shown.size(); ++i) {
    EXPECT_EQ(surface.shown[i], static_cast<int>(i) + 1);
  }
  if (c.hiddenFrom) {
    EXPECT_EQ(surface.hideCalls, std::vector<int>{c.hiddenFrom});
  } else {
    EXPECT_TRUE(surface.hideCalls.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, PreviewShapesTest,
                         ::testing::Values(PreviewCase{99, false, 99, 99, 100, 0},
                                           PreviewCase{99, true, 198, 198, 199, 0},
                                           PreviewCase{1, false, 1, 1, 2, 0},
                                           PreviewCase{199, false, 198, 198, 0, 1},
                                           PreviewCase{100, true, 198, 198, 0, 1},
                                           PreviewCase{0, false, 198, 0, 0, 1}));

TEST_F(RendererTest, ZeroPartsAbandonsThatPointOnly) {
  SetPoint(0, 1, 100, 0, 2, kFalse, kRed);
  SetPoint(0, 2, 200, 0, 0, kFalse, kGreen);
  SetPoint(0, 3, 300, 0, 3, kFalse, kBlue);

  renderer.DrawDesign(DrawMode::Final);

  EXPECT_EQ(failures, 1);
  ASSERT_EQ(surface.strokes.size(), 5u);
  for (int j = 0; j < 2; ++j) EXPECT_EQ(surface.strokes[j].color, kRed);
  for (int j = 2; j < 5; ++j) EXPECT_EQ(surface.strokes[j].color, kBlue);
  EXPECT_EQ(surface.refreshes, 3);
}

// A file may put a point farther out than a float reaches once it is turned, or a piece may be
// scaled out so far: the strokes to and from that point fail as one of no parts does, and the
// rest is drawn.
TEST_F(RendererTest, APointTooFarOutForAFloatAbandonsItsStrokesOnly) {
  for (const StrokeDelivery delivery : {StrokeDelivery::OneByOne, StrokeDelivery::Gathered}) {
    SCOPED_TRACE(delivery == StrokeDelivery::Gathered ? "gathered" : "one by one");
    SetPoint(0, 1, 100, 0, 2, kFalse, kRed);
    SetPoint(0, 2, 3e38f, 3e38f, 4, kFalse, kGreen);
    SetPoint(0, 3, 300, 0, 3, kFalse, kGreen);  // its stroke starts at the point too far out
    SetPoint(0, 4, 300, 100, 3, kFalse, kBlue);
    SetPoint(0, 5, 2e37f, 0, 1, kFalse, kRed);  // itself in reach, but not the piece on it
    SetPoint(1, 1, 1e30f, 0, 1, kFalse, kGreen);
    Hang(1, 0, 5, 1e10f);
    surface.strokes.clear();
    failures = 0;
    renderer.SetStrokeDelivery(delivery);
    renderer.DrawDesign(DrawMode::Final);

    EXPECT_EQ(failures, 3);
    int red = 0, blue = 0, other = 0;
    for (const auto& stroke : surface.strokes) {
      (stroke.color == kRed ? red : stroke.color == kBlue ? blue : other) += 1;
      EXPECT_TRUE(std::isfinite(stroke.x1) && std::isfinite(stroke.y1) &&
                  std::isfinite(stroke.x2) && std::isfinite(stroke.y2));
    }
    EXPECT_EQ(red, 3);  // point 1's two copies, point 5's one
    EXPECT_EQ(blue, 3);
    EXPECT_EQ(other, 0) << "a stroke too far out drew something";
  }
}

// Layer `first` hangs on point 1 of layer 0, layer `second` on point 1 of `first`, and `first`
// again on point 1 of `second`, as only a damaged file can have it. With first = second the
// layer hangs on itself and takes the second layer's colour.
struct CycleCase {
  int first, second;
  int firstStrokes, secondStrokes;
};

std::ostream& operator<<(std::ostream& os, const CycleCase& c) {
  return os << "layers " << c.first << " and " << c.second;
}

class CycleTest : public RendererTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleTest, DrawsEachLayerOncePerPath) {
  const CycleCase& c = GetParam();
  SetPoint(0, 1, 500, 500, 2, kFalse, kRed);
  SetPoint(c.first, 1, 100, 0, 2, kFalse, kGreen);
  SetPoint(c.second, 1, 0, 100, 2, kFalse, kBlue);
  Hang(c.first, 0, 1, 0.5f);
  Hang(c.second, c.first, 1, 0.5f);
  store->PointLink[c.second][1] = static_cast<std::int16_t>(c.first);

  renderer.DrawDesign(DrawMode::Final);

  int counts[3] = {};
  for (const RecordedStroke& s : surface.strokes) {
    counts[s.color == kRed ? 0 : s.color == kGreen ? 1 : 2]++;
  }
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], c.firstStrokes);
  EXPECT_EQ(counts[2], c.secondStrokes);
}

INSTANTIATE_TEST_SUITE_P(Links, CycleTest,
                         ::testing::Values(CycleCase{1, 2, 4, 8}, CycleCase{31, 32, 4, 8},
                                           CycleCase{32, 1, 4, 8}, CycleCase{5, 5, 0, 4}));

TEST_F(RendererTest, PiecesFollowEveryCopyOfTheirAnchorScaledByTheProductOfScales) {
  SetPoint(0, 1, 0, -1000, 3, kTrue, kRed);
  SetPoint(1, 1, 200, 0, 1, kFalse, kGreen);
  SetPoint(2, 1, 0, 400, 1, kFalse, kBlue);
  Hang(1, 0, 1, 0.5f);
  Hang(2, 1, 1, 0.5f);

  renderer.DrawDesignPoint(1, DrawMode::Final);

  // Each copy of the anchor, turned then mirrored, is followed by its piece and the piece's piece.
  ASSERT_EQ(surface.strokes.size(), 18u);
  const std::vector<CopyEnds> anchors = RuleCopies(0, -1000, 0, 0, 3, true);
  for (std::size_t copy = 0; copy < 6; ++copy) {
    const RecordedStroke& anchor = surface.strokes[3 * copy];
    const RecordedStroke& piece = surface.strokes[3 * copy + 1];
    const RecordedStroke& inner = surface.strokes[3 * copy + 2];
    EXPECT_EQ(anchor.color, kRed);
    EXPECT_EQ(piece.color, kGreen);
    EXPECT_EQ(inner.color, kBlue);
    EXPECT_FLOAT_EQ(anchor.x1, anchors[copy].x);
    EXPECT_FLOAT_EQ(anchor.y1, anchors[copy].y);
    // Pieces keep their own orientation: (200, 0) at half size, (0, 400) at a quarter.
    EXPECT_NEAR(piece.x1 - anchor.x1, 100, 0.01) << copy;
    EXPECT_NEAR(piece.y1 - anchor.y1, 0, 0.01) << copy;
    EXPECT_NEAR(inner.x1 - piece.x1, 0, 0.01) << copy;
    EXPECT_NEAR(inner.y1 - piece.y1, 100, 0.01) << copy;
  }
}

TEST_F(RendererTest, PreviewDrawsNoPieces) {
  SetPoint(0, 1, 0, -1000, 3, kFalse, kRed);
  SetPoint(1, 1, 200, 0, 1, kFalse, kGreen);
  Hang(1, 0, 1, 0.5f);
  renderer.DrawDesignPoint(1, DrawMode::Preview);
  EXPECT_EQ(surface.VisiblePreviewLines(), 3);
  EXPECT_TRUE(surface.strokes.empty());
}

// The last row of the tables is a point like any other.
TEST_F(RendererTest, TheLastPointOfAFullLayerIsDrawn) {
  SetPoint(0, kMaxPoint - 1, 100, 0, 2, kFalse, kRed);
  SetPoint(0, kMaxPoint, 200, 0, 3, kFalse, kBlue);
  EXPECT_EQ(renderer.DrawDesignPoint(kMaxPoint, DrawMode::Final), DrawResult::Drawn);
  EXPECT_EQ(failures, 0);
  ASSERT_EQ(surface.strokes.size(), 3u);
  for (const RecordedStroke& s : surface.strokes) EXPECT_EQ(s.color, kBlue);
}

// A part count below zero, as only a damaged file holds, draws no copy of the point; unlike one
// of 0 parts it is no failure, and the points around it are drawn.
TEST_F(RendererTest, ANegativePartCountDrawsNoCopyAndIsNoFailure) {
  for (const StrokeDelivery delivery : {StrokeDelivery::OneByOne, StrokeDelivery::Gathered}) {
    SCOPED_TRACE(delivery == StrokeDelivery::Gathered ? "gathered" : "one by one");
    SetPoint(0, 1, 100, 0, 2, kFalse, kRed);
    SetPoint(0, 2, 200, 0, -3, kTrue, kGreen);
    SetPoint(0, 3, 300, 0, 1, kFalse, kBlue);
    surface.strokes.clear();
    failures = 0;
    renderer.SetStrokeDelivery(delivery);
    renderer.DrawDesign(DrawMode::Final);

    EXPECT_EQ(failures, 0);
    ASSERT_EQ(surface.strokes.size(), 3u);
    EXPECT_EQ(surface.strokes[0].color, kRed);
    EXPECT_EQ(surface.strokes[1].color, kRed);
    EXPECT_EQ(surface.strokes[2].color, kBlue);
  }
}

}  // namespace
}  // namespace vortalis
