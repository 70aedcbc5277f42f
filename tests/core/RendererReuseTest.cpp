// The renderer takes the copies of a point's predecessor from the point drawn just before. Every
// call here must draw exactly what a renderer that has drawn nothing before draws for it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/DesignStore.h"
#include "core/Renderer.h"
#include "tests/core/RecordingSurface.h"

namespace vortalis {
namespace {

struct Call {
  int layer;
  float scale, originX, originY;
  int point;
  DrawMode mode;
};

// Coordinates are compared bit by bit, so 0 and -0 count as different and a NaN equals itself.
// They are first copied into plain arrays so that only these four values take part.
bool SameStrokes(const std::vector<RecordedStroke>& a, const std::vector<RecordedStroke>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const RecordedStroke &s = a[i], &t = b[i];
    const float sv[] = {s.x1, s.y1, s.x2, s.y2}, tv[] = {t.x1, t.y1, t.x2, t.y2};
    if (s.dot != t.dot || s.color != t.color || std::memcmp(sv, tv, sizeof sv) != 0) return false;
  }
  return true;
}

// What a hidden line still holds is ignored, since earlier drawing may have left it there. For
// visible lines the ends are compared but not the colour.
bool SamePreview(const RecordingSurface& a, const RecordingSurface& b) {
  for (int i = 1; i <= kPreviewLines; ++i) {
    const RecordedPreviewLine &p = a.preview[i], &q = b.preview[i];
    if (p.visible != q.visible) return false;
    if (p.visible && (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2)) return false;
  }
  return true;
}

class RendererReuseTest : public ::testing::Test {
 protected:
  RendererReuseTest() : store(std::make_unique<DesignStore>()), renderer(*store, surface) {
    // Layer 0 changes its part count, its style and its joins from point to point.
    const struct {
      int parts;
      // Neighbours differ in one property at a time where possible: points 4 and 5 both have 12
      // parts but only 5 is mirrored, and 5 and 6 are both mirrored but go from 12 parts to 99.
      // `dotAfter` on point 7 breaks the join to point 8.
      bool bilateral, dotAfter;
    } points[] = {{8, true, false},   {8, true, false},  {8, false, false}, {12, false, false},
                  {12, true, false},  {99, true, false}, {99, true, true},  {99, true, false},
                  {99, false, false}, {99, true, false}, {5, true, false},  {5, true, false}};
    int i = 0;
    for (const auto& p : points) {
      ++i;
      SetPoint(0, i, 40.0f * i - 300, 700 - 55.0f * i, p.parts, p.bilateral);
      store->NoConnect[0][i] = p.dotAfter ? kTrue : kFalse;
    }
    // A piece of four points on point 9.
    for (int j = 1; j <= 4; ++j) SetPoint(1, j, 90.0f * j - 200, 30.0f * j, 6, j % 2 == 0);
    store->PointLink[0][9] = 1;
    store->LayerScale[1] = 0.4f;
  }

  void SetPoint(int layer, int point, float x, float y, int parts, bool bilateral) {
    store->PointX[layer][point] = x;
    store->PointY[layer][point] = y;
    store->PointRepeats[layer][point] = static_cast<std::int16_t>(parts);
    store->Bilateral[layer][point] = bilateral ? kTrue : kFalse;
    store->PointColor[layer][point] = 0x10203 * point;
    // The count only ever grows, so points can be set in any order and setting one again does not
    // shorten the layer.
    if (store->LayerCount[layer] < point)
      store->LayerCount[layer] = static_cast<std::int16_t>(point);
  }

  void Draw(Renderer& r, const Call& c) {
    r.DrawPointCopies(c.layer, 0, c.scale, c.originX, c.originY, c.point, c.mode);
  }

  // Draws `call` after whatever the test drew before, and as the first call of a new renderer.
  void ExpectSameAsFresh(const Call& call) {
    // Assigned in place because `renderer` was built on this very object; only its recordings
    // start afresh, while whatever the renderer keeps between calls remains.
    surface = RecordingSurface();
    Draw(renderer, call);
    RecordingSurface freshSurface;
    Renderer fresh(*store, freshSurface);
    Draw(fresh, call);
    // Two empty recordings would agree without showing anything. Either strokes or visible preview
    // lines will do, as the call may be in either mode.
    ASSERT_FALSE(freshSurface.strokes.empty() && freshSurface.VisiblePreviewLines() == 0);
    EXPECT_TRUE(SameStrokes(surface.strokes, freshSurface.strokes))
        << surface.strokes.size() << " strokes against " << freshSurface.strokes.size();
    EXPECT_TRUE(SamePreview(surface, freshSurface));
  }

  // The order of these members matters: the renderer is constructed from the other two, so it must
  // come last.
  RecordingSurface surface;
  std::unique_ptr<DesignStore> store;
  Renderer renderer;
};

TEST_F(RendererReuseTest, EveryPointOfALayerInTurn) {
  // `renderer` comes to each point straight from the one before, while the comparison renderer
  // starts from nothing.
  for (int i = 1; i <= store->LayerCount[0]; ++i) {
    SCOPED_TRACE(i);
    ExpectSameAsFresh({0, 1, 0, 0, i, DrawMode::Final});
  }
}

TEST_F(RendererReuseTest, APieceDrawnAtOneOriginAfterAnother) {
  // Point 1 at a new origin follows point 4 at the old one, so nothing worked out for the previous
  // placement may carry over.
  for (const float origin : {0.0f, 150.0f, -75.5f}) {
    for (int j = 1; j <= store->LayerCount[1]; ++j) {
      SCOPED_TRACE(testing::Message() << origin << " point " << j);
      ExpectSameAsFresh({1, 0.4f, origin, origin / 2, j, DrawMode::Final});
    }
  }
}

// Each case draws point 5 after point 4, with something changed in between.
struct Change {
  const char* what;
  std::function<void(DesignStore&, Call&)> apply;
};

class RendererReuseChange : public RendererReuseTest,
                            public ::testing::WithParamInterface<Change> {};

// Point 4 is drawn first just to give the renderer something to keep. The change is applied after
// that, so in "the previous point moved" point 4 goes from x = -140 to -139.75 once its copies
// have been drawn, and point 5 must join the new position.
TEST_P(RendererReuseChange, DrawsTheNextPointAsIfNothingWereKept) {
  Call call{0, 1, 0, 0, 4, DrawMode::Final};
  renderer.DrawPointCopies(call.layer, 0, call.scale, call.originX, call.originY, call.point,
                           call.mode);
  call.point = 5;
  GetParam().apply(*store, call);
  ExpectSameAsFresh(call);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RendererReuseChange,
    ::testing::Values(
        Change{"nothing", [](DesignStore&, Call&) {}},
        Change{"the previous point moved", [](DesignStore& s, Call&) { s.PointX[0][4] += 0.25f; }},
        Change{"the origin", [](DesignStore&, Call& c) { c.originX = 10; }},
        Change{"the scale", [](DesignStore&, Call& c) { c.scale = 0.5f; }},
        Change{"the centre", [](DesignStore& s, Call&) { s.CentreY = 2000; }},
        Change{"a preview next", [](DesignStore&, Call& c) { c.mode = DrawMode::Preview; }},
        Change{"the part count", [](DesignStore& s, Call&) { s.PointRepeats[0][5] = 8; }},
        Change{"the style", [](DesignStore& s, Call&) { s.Bilateral[0][5] = kFalse; }}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names cannot contain spaces, so "the scale" becomes "the_scale". The descriptions
      // must stay distinct after this replacement, because googletest rejects duplicate names.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(RendererReuseTest, APointCutShortByTheBudgetLeavesNothingBehind) {
  renderer.StartBudget(100);  // point 8 has 198 copies
  // The budget runs out partway through point 8, so its copies are incomplete when point 9, which
  // joins on to it, is drawn next.
  renderer.DrawDesignPoint(8, DrawMode::Final);
  ASSERT_TRUE(renderer.BudgetExhausted());
  // A full budget again, or the comparison with the new renderer would be cut short as well.
  renderer.StartBudget(kStrokeBudget);
  ExpectSameAsFresh({0, 1, 0, 0, 9, DrawMode::Final});
}

TEST_F(RendererReuseTest, APieceLeadingBackToItsOwnLayerDoesNotDisturbIt) {
  // Layer 1's points 2 and 3 hang layer 2 on each copy, and layer 2 hangs layer 1 again.
  SetPoint(2, 1, 20, 20, 3, false);
  store->LayerScale[2] = 0.5f;
  store->PointLink[1][2] = 2;
  store->PointLink[1][3] = 2;
  store->PointLink[2][1] = 1;
  // The links make a loop from layer 1 to layer 2 and back, so layer 1 can come up again while its
  // own point 2 is still being drawn. Points 3 and 4 are then checked in turn, since each joins on
  // to a point whose copies the nested drawing could have replaced.
  renderer.DrawPointCopies(1, 0, 1, 0, 0, 2, DrawMode::Final);
  ExpectSameAsFresh({1, 1, 0, 0, 3, DrawMode::Final});
  ExpectSameAsFresh({1, 1, 0, 0, 4, DrawMode::Final});
}

}  // namespace
}  // namespace vortalis
