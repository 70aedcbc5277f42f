// Loading a saved design as a piece: where its layers go, how they hang, what OK and Cancel make
// of them, and what a damaged or oversized file leaves behind.
#include <algorithm>

#include "composite/LayerCapacity.h"
#include "document/Canvas.h"
#include "files/FileErrors.h"
#include "tests/composite/CompositeFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

std::vector<PointLine> Dots(int count, Color color = 0x00FF00) {
  std::vector<PointLine> points;
  for (int i = 1; i <= count; ++i) {
    points.push_back({static_cast<float>(i * 7), static_cast<float>(-i), 4, color, -1, 0});
  }
  return points;
}

class PieceLoadTest : public CompositeFixture {
 protected:
  // What a load may change in the layer tables: counts, where each layer in use hangs, and
  // every link as (layer, point, piece).
  struct Tables {
    std::vector<int> counts, hangs, links;
    bool operator==(const Tables&) const = default;
  };
  Tables Snapshot() const {
    const DesignStore& s = app->store;
    Tables t;
    for (int layer = 0; layer < kLayers; ++layer) {
      t.counts.push_back(s.LayerCount[layer]);
      if (layer > 0 && s.LayerInUse(layer)) {
        t.hangs.insert(t.hangs.end(), {layer, s.LayerParent[layer], s.LayerAnchor[layer]});
      }
      for (int point = 0; point < kPointRows; ++point) {
        if (s.PointLink[layer][point] != 0) {
          t.links.insert(t.links.end(), {layer, point, s.PointLink[layer][point]});
        }
      }
    }
    return t;
  }
  void ExpectSameTables(const Tables& now, const Tables& before) {
    EXPECT_EQ(now.counts, before.counts);
    EXPECT_EQ(now.hangs, before.hangs);
    EXPECT_EQ(now.links, before.links);
  }
  // Three committed pieces and the cursor at 12; the file of 20 points brings two nested pieces
  // of its own. Returns the tables as they were before the load.
  Tables LoadNestedAtPointTwelve() {
    FillDesign(12);
    FillLayer(1, 2, 0, 2);
    FillLayer(2, 2, 0, 4);
    FillLayer(3, 2, 1, 1);
    store().CommittedLayers = 3;
    const Tables before = Snapshot();
    const std::string path =
        WriteFixture("nested.vtl", DesignFileText(Dots(20), {{1, 0, 5, ".5", Dots(3, 255)},
                                                             {2, 1, 3, "2", Dots(2, 0xFF0000)}}));
    OpenComposite();
    LoadFile(path);
    return before;
  }
  int FileErrors() const {
    return static_cast<int>(
        std::count_if(services.messages.begin(), services.messages.end(),
                      [](const RecordedMessage& m) { return m.text == kFileErrorText; }));
  }
  int CapacityMessages() const {
    return static_cast<int>(std::count_if(
        services.messages.begin(), services.messages.end(), [](const RecordedMessage& m) {
          return m.text == kCapacityText && m.title == kCapacityTitle &&
                 m.buttons == MessageButtons::Ok;
        }));
  }
};

TEST_F(PieceLoadTest, PieceAndItsNestedPiecesGoAboveTheCommittedLayers) {
  LoadNestedAtPointTwelve();

  const DesignStore& s = store();
  EXPECT_EQ(s.LastLayer, 6);
  EXPECT_EQ(s.CommittedLayers, 3);
  struct Expected {
    int layer, count, parent, anchor;
    float scale;
  };
  for (const Expected& e :
       {Expected{4, 20, 0, 12, 0.25f}, Expected{5, 3, 4, 5, 0.5f}, Expected{6, 2, 5, 3, 2.0f}}) {
    EXPECT_EQ(s.LayerCount[e.layer], e.count) << e.layer;
    EXPECT_EQ(s.LayerParent[e.layer], e.parent) << e.layer;
    EXPECT_EQ(s.LayerAnchor[e.layer], e.anchor) << e.layer;
    EXPECT_EQ(s.LayerScale[e.layer], e.scale) << e.layer;
    EXPECT_EQ(s.PointLink[e.parent][e.anchor], e.layer) << e.layer;
  }
  EXPECT_EQ(s.PointX[4][20], 140);
  EXPECT_EQ(s.PointY[4][20], -20);
  EXPECT_EQ(s.PointColor[5][3], 255);
  EXPECT_EQ(s.PointColor[6][2], 0xFF0000);
  EXPECT_EQ(app->Compost.windowTitle().toStdString(), "Composite: Nested");
  EXPECT_TRUE(services.messages.empty());
  EXPECT_TRUE(s.Modified);  // the point was drawn again with its piece

  Click(app->Compost.OK);
  EXPECT_EQ(s.CommittedLayers, 6);
  EXPECT_TRUE(app->Status.isVisible());
  EXPECT_FALSE(app->Compost.isVisible());
}

TEST_F(PieceLoadTest, CancelFreesTheTentativeLayersAndTheirLinks) {
  const Tables before = LoadNestedAtPointTwelve();
  ASSERT_EQ(store().LastLayer, 6);
  Click(app->Compost.CancelComp);

  ExpectSameTables(Snapshot(), before);
  EXPECT_EQ(store().LastLayer, 3);
  EXPECT_EQ(store().CommittedLayers, 3);
  EXPECT_FALSE(app->Compost.isVisible());
  EXPECT_TRUE(app->Status.isVisible());
}

TEST_F(PieceLoadTest, AHoleAmongTheCommittedLayersIsFilledFromTheTop) {
  FillDesign(6);
  FillLayer(1, 1, 0, 1);
  FillLayer(3, 1, 0, 3);
  FillLayer(5, 3, 0, 5, 0.75f);
  store().CommittedLayers = 5;
  store().PointX[5][3] = 123;
  const std::string path = WriteFixture("one.vtl", DesignFileText(Dots(2)));
  OpenComposite();
  LoadFile(path);

  const DesignStore& s = store();
  EXPECT_EQ(s.LayerCount[2], 3);  // layer 5 moved down
  EXPECT_EQ(s.LayerAnchor[2], 5);
  EXPECT_EQ(s.LayerScale[2], 0.75f);
  EXPECT_EQ(s.PointX[2][3], 123);
  EXPECT_EQ(s.PointLink[0][5], 2);
  // Nothing above layer 4 was left to move into it: it is room again, and the new piece takes it.
  EXPECT_EQ(s.CommittedLayers, 3);
  EXPECT_EQ(s.LayerCount[4], 2);
  EXPECT_EQ(s.LayerParent[4], 0);
  EXPECT_EQ(s.PointLink[0][6], 4);
  EXPECT_FALSE(s.LayerInUse(5));
  EXPECT_EQ(s.LastLayer, 4);
}

TEST_F(PieceLoadTest, AMovedNestedPieceKeepsItsParentAndItsLink) {
  FillDesign(6);
  FillLayer(2, 4, 0, 3);
  FillLayer(3, 2, 2, 4);  // nested in layer 2 at its point 4
  store().CommittedLayers = 3;
  const std::string path = WriteFixture("one.vtl", DesignFileText(Dots(2)));
  OpenComposite();
  LoadFile(path);

  const DesignStore& s = store();
  EXPECT_EQ(s.LayerCount[1], 2);
  EXPECT_EQ(s.LayerParent[1], 2);
  EXPECT_EQ(s.PointLink[2][4], 1);
  EXPECT_EQ(s.CommittedLayers, 2);
  EXPECT_EQ(s.LayerCount[3], 2);  // the new piece
  EXPECT_EQ(s.PointLink[0][6], 3);
}

// A moved piece takes the pieces hung on it along, so its old number can be reused safely.
TEST_F(PieceLoadTest, PiecesHungOnAMovedPieceFollowIt) {
  FillDesign(6);
  FillLayer(2, 2, 3, 4);  // nested in layer 3 at its point 4
  FillLayer(3, 5, 0, 2);
  store().CommittedLayers = 3;
  const std::string path = WriteFixture("five.vtl", DesignFileText(Dots(5)));
  OpenComposite();
  LoadFile(path);

  const DesignStore& s = store();
  EXPECT_EQ(s.LayerCount[1], 5);  // layer 3 moved into 1
  EXPECT_EQ(s.PointLink[0][2], 1);
  EXPECT_EQ(s.LayerParent[2], 1);
  EXPECT_EQ(s.PointLink[1][4], 2);
  EXPECT_EQ(s.LayerCount[3], 5);    // the new piece took number 3 ...
  EXPECT_EQ(s.PointLink[3][4], 0);  // ... without the old link under it
}

TEST_F(PieceLoadTest, NoRoomLeftShowsOneMessageAndInsertsNothing) {
  FillDesign(32);
  for (int layer = 1; layer <= kMaxLayer; ++layer) FillLayer(layer, 1, 0, layer);
  store().CommittedLayers = 32;
  const Tables before = Snapshot();
  const std::string path =
      WriteFixture("full.vtl", DesignFileText(Dots(3), {{1, 0, 1, ".5", Dots(1)}}));
  OpenComposite();
  LoadFile(path);

  EXPECT_EQ(CapacityMessages(), 1);
  EXPECT_EQ(services.messages.size(), 1u);
  ExpectSameTables(Snapshot(), before);
  EXPECT_EQ(store().LastLayer, 32);
  EXPECT_EQ(app->Compost.windowTitle().toStdString(), "Composite: Full");
}

// Pieces inserted and taken away again, more often than there are layers: the room of those
// taken away is there for the next, and only a full table says it is full.
TEST_F(PieceLoadTest, PiecesTakenAwayLeaveRoomForNewOnes) {
  const std::string path = WriteFixture("dot.vtl", DesignFileText(Dots(1)));
  FillDesign(2);
  const auto layersInUse = [this] {
    int used = 0;
    for (int layer = 1; layer <= kMaxLayer; ++layer) used += store().LayerInUse(layer) ? 1 : 0;
    return used;
  };
  for (int round = 1; round <= kMaxLayer + 8; ++round) {
    OpenComposite();
    LoadFile(path);
    Click(app->Compost.OK);
    ASSERT_EQ(CapacityMessages(), 0) << "round " << round;
    ASSERT_EQ(layersInUse(), 1) << "round " << round;
    OpenComposite();
    Click(app->Compost.CancelComp);  // takes the piece at the current point away
    ASSERT_EQ(layersInUse(), 0) << "round " << round;
  }
}

TEST_F(PieceLoadTest, TheLastFreeLayerTakesTheDesignAndItsPieceIsLeftOut) {
  FillDesign(31);
  for (int layer = 1; layer <= 31; ++layer) FillLayer(layer, 1, 0, layer);
  store().CommittedLayers = 31;
  store().CurrentPoint = store().LayerCount[0] = 20;
  // The skipped piece's points are read past, so the layer after it is still tried.
  const std::string path = WriteFixture(
      "last.vtl", DesignFileText(Dots(4), {{1, 0, 2, ".5", Dots(3)}, {2, 0, 3, ".5", Dots(1)}}));
  OpenComposite();
  LoadFile(path);

  const DesignStore& s = store();
  EXPECT_EQ(s.LayerCount[32], 4);
  EXPECT_EQ(s.PointLink[0][20], 32);
  EXPECT_EQ(s.PointLink[32][2], 0);
  EXPECT_EQ(s.PointLink[32][3], 0);
  EXPECT_EQ(s.LastLayer, 32);
  EXPECT_EQ(CapacityMessages(), 2);
  EXPECT_EQ(FileErrors(), 0);
}

TEST_F(PieceLoadTest, OnePieceLeftOutWithOneMessage) {
  FillDesign(31);
  for (int layer = 1; layer <= 31; ++layer) FillLayer(layer, 1, 0, layer);
  store().CommittedLayers = 31;
  const std::string path =
      WriteFixture("last.vtl", DesignFileText(Dots(4), {{1, 0, 2, ".5", Dots(3)}}));
  OpenComposite();
  LoadFile(path);
  EXPECT_EQ(store().LayerCount[32], 4);
  EXPECT_EQ(store().PointLink[0][31], 32);
  EXPECT_EQ(CapacityMessages(), 1);
  EXPECT_EQ(services.messages.size(), 1u);
}

// Every layer left out asks for a message of its own, and each is a window to close: a file that
// gives a layer left out again and again is damaged, and does not ask for one box each time.
TEST_F(PieceLoadTest, ALayerLeftOutGivenAgainIsADamagedFile) {
  FillDesign(31);
  for (int layer = 1; layer <= 31; ++layer) FillLayer(layer, 1, 0, layer);
  store().CommittedLayers = 31;
  std::string text = DesignFileText(Dots(4));
  for (int i = 0; i < 5000; ++i) text += " 32  0  1  1  0 \r\n";
  const std::string path = WriteFixture("flood.vtl", text);
  OpenComposite();
  LoadFile(path);
  EXPECT_EQ(CapacityMessages(), 1);
  EXPECT_EQ(FileErrors(), 1);
  EXPECT_EQ(services.messages.back().detail, path + ": the file is damaged");
  EXPECT_EQ(store().LayerCount[32], 4);  // what was read before stays until Cancel
}

// A saved design's pieces may be numbered below the piece they hang on (after a compaction).
TEST_F(PieceLoadTest, APieceWhoseParentIsLeftOutIsLeftOutToo) {
  FillDesign(30);
  for (int layer = 1; layer <= 30; ++layer) FillLayer(layer, 1, 0, layer);
  store().CommittedLayers = 30;
  const std::string path = WriteFixture(
      "lower.vtl", DesignFileText(Dots(4), {{1, 2, 1, ".5", Dots(1)}, {2, 0, 2, ".5", Dots(2)}}));
  OpenComposite();
  LoadFile(path);
  EXPECT_EQ(store().LayerCount[31], 4);
  EXPECT_FALSE(store().LayerInUse(32));
  EXPECT_EQ(store().LastLayer, 31);
  EXPECT_EQ(CapacityMessages(), 2);
  EXPECT_EQ(FileErrors(), 0);
}

TEST_F(PieceLoadTest, ACutShortLastLayerHeaderEndsTheFileQuietly) {
  FillDesign(3);
  const std::string path =
      WriteFixture("cut.vtl", DesignFileText(Dots(2), {{1, 0, 1, ".5", Dots(2)}}) + " 2  1  2 ");
  OpenComposite();
  LoadFile(path);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(store().LayerCount[1], 2);
  EXPECT_EQ(store().LayerCount[2], 2);
  EXPECT_EQ(store().LastLayer, 2);
  EXPECT_EQ(app->Compost.windowTitle().toStdString(), "Composite: Cut");
}

// The file ends inside a piece's points.
struct CutCase {
  const char* name;
  int pointsGiven;  // of the 3 the nested piece's header promises
  int countLeft;    // what the nested layer counts afterwards
};
void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class CutInsidePoints : public PieceLoadTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutInsidePoints, ShowsTheFileErrorAndCancelRemovesWhatWasRead) {
  const CutCase& c = GetParam();
  FillDesign(3);
  const std::string whole = DesignFileText(Dots(2), {{1, 0, 2, ".5", Dots(3)}});
  // The header line, two points, the layer header, the points given and half of the next one.
  std::size_t end = 0;
  for (int line = 0; line < 4 + c.pointsGiven; ++line) end = whole.find('\n', end) + 1;
  const std::string path = WriteFixture("broken.vtl", whole.substr(0, end) + " 7  8  2 ");
  OpenComposite();
  const QImage before = app->Vtl.Picture().copy();
  LoadFile(path);

  const DesignStore& s = store();
  EXPECT_EQ(FileErrors(), 1);
  EXPECT_EQ(services.messages.back().title, "Vortalis Load File");
  EXPECT_TRUE(app->Compost.isVisible());
  EXPECT_EQ(app->Compost.windowTitle().toStdString(), "Composite (From File)");
  EXPECT_TRUE(app->Compost.CompositePath.empty());
  EXPECT_EQ(app->Vtl.Picture(), before);  // no redraw
  EXPECT_EQ(s.LayerCount[1], 2);
  EXPECT_EQ(s.LayerCount[2], c.countLeft);
  // A layer left without points hangs nowhere.
  EXPECT_EQ(s.PointLink[1][2], c.countLeft > 0 ? 2 : 0);

  Click(app->Compost.CancelComp);
  EXPECT_FALSE(s.LayerInUse(1));
  EXPECT_FALSE(s.LayerInUse(2));
  EXPECT_EQ(s.PointLink[0][3], 0);
  EXPECT_EQ(s.PointLink[1][2], 0);
}

INSTANTIATE_TEST_SUITE_P(PointsRead, CutInsidePoints,
                         ::testing::Values(CutCase{"AfterOnePoint", 1, 1},
                                           CutCase{"BeforeAnyPoint", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Layer headers whose numbers do not fit the tables. None of them may leave a value outside the
// tables, reach into layer 0 or move LastLayer.
struct DamagedCase {
  const char* name;
  const char* layers;  // what follows the saved design's own points
  int lastLayer;       // with three committed layers, the design itself goes into layer 4
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedHeader : public PieceLoadTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedHeader, IsAFailedReadThatStoresNothingOfTheLayer) {
  const DamagedCase& c = GetParam();
  FillDesign(5);
  for (int layer = 1; layer <= 3; ++layer) FillLayer(layer, 1, 0, layer);
  store().CommittedLayers = 3;
  const DesignStore& s = store();
  const std::vector<float> layer0(&s.PointX[0][0], &s.PointX[0][0] + kPointRows);
  const std::string path = WriteFixture(
      "damaged.vtl", DesignFileText(Dots(2)) + c.layers + "\r\n 1  1  1  1  0  0 \r\n");
  OpenComposite();
  LoadFile(path);

  EXPECT_EQ(FileErrors(), 1);
  EXPECT_EQ(s.LastLayer, c.lastLayer);
  EXPECT_EQ(s.LayerCount[0], 5);
  EXPECT_EQ(std::vector<float>(&s.PointX[0][0], &s.PointX[0][0] + kPointRows), layer0);
  for (int point = 0; point < kPointRows; ++point) {
    EXPECT_EQ(s.PointLink[0][point], point == 5 ? 4 : point <= 3 ? point : 0) << point;
  }
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    EXPECT_GE(s.LayerCount[layer], 0);
    EXPECT_LE(s.LayerCount[layer], kMaxPoint);
    if (!s.LayerInUse(layer)) continue;
    EXPECT_GE(s.LayerParent[layer], 0);
    EXPECT_LE(s.LayerParent[layer], kMaxLayer);
    EXPECT_GE(s.LayerAnchor[layer], 0);
    EXPECT_LE(s.LayerAnchor[layer], kMaxPoint);
  }
  EXPECT_EQ(s.LayerCount[4], 2);
}

INSTANTIATE_TEST_SUITE_P(
    OutsideTheTables, DamagedHeader,
    ::testing::Values(DamagedCase{"LayerMapsToZero", " -4  0  1  .5  1 ", 4},
                      DamagedCase{"LayerMapsBelowZero", " -9  0  1  .5  1 ", 4},
                      DamagedCase{"LayerZero", " 0  0  1  .5  1 ", 4},
                      DamagedCase{"ParentAbove32", " 1  33  1  .5  1 ", 4},
                      DamagedCase{"ParentBelow0", " 1 -1  1  .5  1 ", 4},
                      DamagedCase{"AnchorAbove4096", " 1  0  4097  .5  1 ", 4},
                      DamagedCase{"AnchorBelow0", " 1  0 -1  .5  1 ", 4},
                      DamagedCase{"MoreThan4096Points", " 1  0  1  .5  4097 ", 4},
                      DamagedCase{"ScaleNotANumber", " 1  0  1  half  1 ", 4},
                      DamagedCase{"LayerGivenTwice",
                                  " 1  0  1  .5  1 \r\n 1  1  1  1  0  0 \r\n 1  0  2  .5  1 ", 5},
                      DamagedCase{"LayerGivenTwiceFirstWithoutPoints",
                                  " 1  0  1  .5  0 \r\n 1  0  2  .5  1 ", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceLoadTest, ASizeBoxWithoutANumberIsAFailedRead) {
  FillDesign(2);
  const std::string path = WriteFixture("one.vtl", DesignFileText(Dots(2)));
  OpenComposite();
  TypeSize("big");
  LoadFile(path);
  EXPECT_EQ(FileErrors(), 1);
  EXPECT_EQ(services.messages.back().detail, path + ": the size box holds no number");
  EXPECT_FALSE(store().LayerInUse(1));
  EXPECT_EQ(store().PointLink[0][2], 0);
  EXPECT_TRUE(app->Compost.CompositePath.empty());
}

TEST_F(PieceLoadTest, AFileThatCannotBeOpenedIsAFailedRead) {
  FillDesign(2);
  OpenComposite();
  LoadFile(folder + "/missing.vtl");
  EXPECT_EQ(FileErrors(), 1);
  EXPECT_EQ(services.messages.back().detail, folder + "/missing.vtl: No such file or directory");
  EXPECT_EQ(store().LastLayer, 0);
  EXPECT_TRUE(app->Compost.CompositePath.empty());
}

// A design file cut short inside its piece's points: what was read stays hung on the point, as
// the file error says the file is damaged. Kept with OK, it is shown as a redraw shows it, and
// it counts as a change to save.
TEST_F(PieceLoadTest, WhatADamagedPieceFileGaveIsShownOnceKept) {
  FillDesign(2);
  RedrawTo(*app, 2);
  store().Modified = false;  // as just after a save
  const std::string cut =
      WriteFixture("cut.vtl", kSampleText.substr(0, kSampleText.size() * 3 / 4));
  OpenComposite();
  LoadFile(cut);
  ASSERT_EQ(FileErrors(), 1);
  Click(app->Compost.OK);
  const int piece = store().PointLink[0][store().CurrentPoint];
  ASSERT_GT(piece, 0);
  ASSERT_GT(store().LayerCount[piece], 0);
  EXPECT_TRUE(store().Modified) << "the design gained a piece, yet counts as unchanged";
  const QImage shown = app->Vtl.Picture().copy();
  RedrawTo(*app, store().CurrentPoint);
  EXPECT_TRUE(shown == app->Vtl.Picture()) << "the window lacks the piece the design holds";
}

}  // namespace
}  // namespace vortalis
