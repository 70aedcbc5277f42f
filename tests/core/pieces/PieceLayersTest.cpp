// Freeing and compacting layers of a store whose links are damaged: no old link may wake up
// with the next occupant of a layer number, and no cycle may keep freeing from ending.
#include <gtest/gtest.h>

#include <memory>

#include "core/pieces/PieceLayers.h"

namespace vortalis {
namespace {

class PieceLayersTest : public ::testing::Test {
 protected:
  void Hang(int layer, int parent, int anchor, int count = 1) {
    s.LayerCount[layer] = static_cast<std::int16_t>(count);
    s.LayerParent[layer] = static_cast<std::int16_t>(parent);
    s.LayerAnchor[layer] = static_cast<std::int16_t>(anchor);
    s.PointLink[parent][anchor] = static_cast<std::int16_t>(layer);
  }
  std::unique_ptr<DesignStore> storage = std::make_unique<DesignStore>();
  DesignStore& s = *storage;
};

TEST_F(PieceLayersTest, FreeingEndsOnACycleOfLinks) {
  Hang(1, 0, 4);
  Hang(2, 1, 1);
  Hang(3, 2, 1);
  s.PointLink[3][1] = 1;  // damaged: 3 leads back to 1
  s.LayerParent[1] = 3;
  FreeLayer(s, 1);
  for (int layer = 1; layer <= 3; ++layer) EXPECT_FALSE(s.LayerInUse(layer)) << layer;
  EXPECT_EQ(s.PointLink[0][4], 0);
  EXPECT_EQ(s.PointLink[3][1], 0);
}

TEST_F(PieceLayersTest, CompactionClearsLinksThatNameAFreeLayer) {
  Hang(1, 0, 1);
  Hang(3, 0, 3);
  s.PointLink[0][2] = 2;  // left behind by a piece that is gone
  s.PointLink[2][7] = 1;  // and one recorded under the free number
  s.CommittedLayers = 3;
  CompactCommittedLayers(s);
  EXPECT_EQ(s.CommittedLayers, 2);
  EXPECT_EQ(s.PointLink[0][3], 2);  // layer 3 moved into 2 ...
  EXPECT_EQ(s.PointLink[0][2], 0);  // ... and does not show up at point 2 too
  EXPECT_EQ(s.PointLink[2][7], 0);
  EXPECT_EQ(s.PointLink[0][1], 1);
}

TEST_F(PieceLayersTest, CompactionGivesBackFreeLayersAtTheTop) {
  Hang(2, 0, 1);
  s.PointLink[1][3] = 4;  // left behind under a free number
  s.CommittedLayers = 5;  // layers 1, 3, 4 and 5 are free
  CompactCommittedLayers(s);
  EXPECT_EQ(s.CommittedLayers, 1);
  EXPECT_EQ(s.PointLink[0][1], 1);
  EXPECT_EQ(s.PointLink[1][3], 0);

  s.LayerCount[1] = 0;  // the last piece taken away: no layer in use
  s.PointLink[0][1] = 0;
  CompactCommittedLayers(s);
  EXPECT_EQ(s.CommittedLayers, 0);
}

TEST_F(PieceLayersTest, AnUnlinkedPieceIsNotLinkedAgainByAMove) {
  // Layer 3 was replaced at point 5 by layer 1: moving 3 must not take the point back.
  Hang(3, 0, 5);
  Hang(1, 0, 5);
  s.CommittedLayers = 3;
  CompactCommittedLayers(s);
  EXPECT_EQ(s.LayerCount[2], 1);
  EXPECT_EQ(s.PointLink[0][5], 1);
}

}  // namespace
}  // namespace vortalis
