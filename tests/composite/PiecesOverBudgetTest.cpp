// A design whose pieces together ask for more strokes than the budget is drawn without them,
// while each piece alone would fit. The commands that draw one point over the picture (Redo, a
// point placed at an anchor, a piece loaded) must show what a redraw of the design shows, not
// the piece that fits on its own.
#include <QImage>

#include "core/StrokePlan.h"
#include "document/Canvas.h"
#include "tests/composite/CompositeFixture.h"

namespace vortalis {
namespace {

constexpr Color kPieceColor = 0xFF00FF;  // the fixture's pieces

class PiecesOverBudgetTest : public CompositeFixture {
 protected:
  // Layer 0 of `points` points of 99 mirrored parts; points 1..pieces each carry a piece of
  // 4096 points of 2 parts: about 1.6 million strokes a piece.
  void FillPieces(int points, int pieces) {
    DesignStore& s = store();
    for (int i = 1; i <= points; ++i) {
      s.PointX[0][i] = static_cast<float>(40 * i - 1200);
      s.PointY[0][i] = -900;
      s.PointRepeats[0][i] = 99;
      s.PointColor[0][i] = 0x00FFFF;
      s.NoConnect[0][i] = kTrue;
      s.Bilateral[0][i] = kTrue;
    }
    s.CurrentPoint = s.LayerCount[0] = s.HighestPoint = static_cast<std::int16_t>(points);
    for (int layer = 1; layer <= pieces; ++layer) FillLayer(layer, kMaxPoint, 0, layer);
    s.CommittedLayers = s.LastLayer = static_cast<std::int16_t>(pieces);
  }

  // The picture of a redraw of the design as it is now.
  QImage Redrawn() {
    RedrawTo(*app, store().CurrentPoint);
    return app->Vtl.Picture().copy();
  }
};

TEST_F(PiecesOverBudgetTest, RedoAndAPointAtAnAnchorShowWhatARedrawShows) {
  FillPieces(30, 30);
  ASSERT_TRUE(PlanDesign(store()).LeavesOutLevels());
  ASSERT_FALSE(PlanDesignPoints(store(), 30, 30).LeavesOutLevels());
  RedrawTo(*app, 30);
  ASSERT_EQ(CountPixels(QColor(kPieceColor)), 0);

  Click(app->Status.UndoIt);
  Click(app->Status.Redo);
  ASSERT_EQ(store().CurrentPoint, 30);
  EXPECT_EQ(CountPixels(QColor(kPieceColor)), 0) << "Redo drew the piece a redraw leaves out";
  QImage shown = app->Vtl.Picture().copy();
  EXPECT_TRUE(shown == Redrawn());

  // A new point 30 carries the piece hung at that number.
  Click(app->Status.UndoIt);
  PlacePointAt(300, 60);
  ASSERT_EQ(store().CurrentPoint, 30);
  EXPECT_EQ(CountPixels(QColor(kPieceColor)), 0) << "the point placed drew its piece";
  shown = app->Vtl.Picture().copy();
  EXPECT_TRUE(shown == Redrawn());
}

TEST_F(PiecesOverBudgetTest, APieceLoadedShowsWhatARedrawShows) {
  FillPieces(30, 29);
  RedrawTo(*app, 30);
  const std::string piece = WriteFixture("piece.vtl", DesignFileText({{0, 0, 6, kPieceColor},
                                                                      {400, 0, 6, kPieceColor},
                                                                      {300, 300, 6, kPieceColor}}));
  OpenComposite();
  LoadFile(piece);
  ASSERT_EQ(store().PointLink[0][30], 30);
  EXPECT_EQ(CountPixels(QColor(kPieceColor)), 0) << "the piece loaded is drawn, no other is";
  const QImage shown = app->Vtl.Picture().copy();
  EXPECT_TRUE(shown == Redrawn());
}

// Twelve pieces fit the budget and a thirteenth does not: once it comes back, the picture may
// no longer show the twelve either, and it is drawn again whole.
TEST_F(PiecesOverBudgetTest, ThePointThatTakesTheDesignOverTheBudgetRedrawsIt) {
  FillPieces(13, 13);
  store().CurrentPoint = store().LayerCount[0] = 12;
  ASSERT_FALSE(PlanDesign(store()).LeavesOutLevels());
  RedrawTo(*app, 12);
  ASSERT_GT(CountPixels(QColor(kPieceColor)), 0);
  services.messages.clear();

  Click(app->Status.Redo);
  ASSERT_EQ(store().CurrentPoint, 13);
  ASSERT_TRUE(PlanDesign(store()).LeavesOutLevels());
  EXPECT_EQ(CountPixels(QColor(kPieceColor)), 0) << "the pieces drawn before stayed";
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kTooComplexMessage);
  const QImage shown = app->Vtl.Picture().copy();
  EXPECT_TRUE(shown == Redrawn());

  // Back under the budget, then over it again with a point placed: drawn again, and told.
  Click(app->Status.UndoIt);
  EXPECT_GT(CountPixels(QColor(kPieceColor)), 0);
  services.messages.clear();
  PlacePointAt(300, 60);
  EXPECT_EQ(CountPixels(QColor(kPieceColor)), 0);
  EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(PiecesOverBudgetTest, SteppingBackIsToldOnceUntilTheDesignFitsAgain) {
  FillPieces(30, 30);
  RedrawTo(*app, 30);
  ASSERT_EQ(services.messages.size(), 1u);
  for (int i = 0; i < 5; ++i) Click(app->Status.UndoIt);
  ASSERT_EQ(store().CurrentPoint, 25);
  EXPECT_EQ(services.messages.size(), 1u) << "told again at each step back";

  // Back to twelve pieces, which fit, and over the budget again with Redo: told anew.
  while (store().CurrentPoint > 12) Click(app->Status.UndoIt);
  ASSERT_GT(CountPixels(QColor(kPieceColor)), 0);
  EXPECT_EQ(services.messages.size(), 1u);
  Click(app->Status.Redo);
  EXPECT_EQ(services.messages.size(), 2u);
}

// 13 points of 198 copies, each with a piece of 4096 points of one part: 10.5 million strokes,
// half the budget. Counting each point of a piece as a stroke of its own beside its one copy
// took it over, and every piece was left out.
TEST_F(PiecesOverBudgetTest, PiecesOfOnePartPointsCostTheirStrokesOnly) {
  FillPieces(13, 13);
  for (int layer = 1; layer <= 13; ++layer) {
    for (int i = 1; i <= kMaxPoint; ++i) store().PointRepeats[layer][i] = 1;
  }
  ASSERT_FALSE(PlanDesign(store()).LeavesOutLevels());
  RedrawTo(*app, 13);
  EXPECT_TRUE(services.messages.empty()) << services.messages[0].text;
  EXPECT_GT(CountPixels(QColor(kPieceColor)), 0);
}

}  // namespace
}  // namespace vortalis
