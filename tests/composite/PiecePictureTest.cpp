// What an inserted piece looks like: centred, scaled, on every copy of the point it hangs on.
#include <cmath>

#include "document/Canvas.h"
#include "files/DesignFile.h"
#include "tests/composite/CompositeFixture.h"

namespace vortalis {
namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

using PiecePictureTest = CompositeFixture;

TEST_F(PiecePictureTest, APieceIsCentredOnEveryCopyOfItsPoint) {
  // One red dot 1000 units right of the centre in six turned parts.
  DesignStore& s = store();
  s.PointX[0][1] = 1000;
  s.PointY[0][1] = 0;
  s.PointRepeats[0][1] = 6;
  s.PointColor[0][1] = 255;
  s.Bilateral[0][1] = kFalse;
  s.CurrentPoint = s.LayerCount[0] = s.HighestPoint = 1;
  RedrawTo(*app, 1);
  // A four-part design of one green dot 400 units from its centre, inserted at half its size.
  const std::string path =
      WriteFixture("cross.vtl", DesignFileText({{400, 0, 4, 0x00FF00, -1, 0}}));
  OpenComposite();
  TypeSize("0.5");
  LoadFile(path);

  const double pi = std::acos(-1.0);
  for (int k = 0; k < 6; ++k) {
    const float x = static_cast<float>(1000 * std::cos(k * pi / 3));
    const float y = static_cast<float>(1000 * std::sin(k * pi / 3));
    EXPECT_EQ(ColorAt(x, y), kRed) << "copy " << k;
    EXPECT_EQ(ColorAt(x + 200, y), kGreen) << "copy " << k;
    EXPECT_EQ(ColorAt(x - 200, y), kGreen) << "copy " << k;
    EXPECT_EQ(ColorAt(x, y + 200), kGreen) << "copy " << k;
    EXPECT_EQ(ColorAt(x, y - 200), kGreen) << "copy " << k;
  }
  EXPECT_EQ(CountPixels(kRed), 6);
  EXPECT_EQ(CountPixels(kGreen), 24);
}

// Joined strokes in five parts at whole-unit places, which the file's 7 digits carry exactly.
std::vector<PointLine> Strokes(int count, Color color) {
  std::vector<PointLine> points;
  for (int i = 1; i <= count; ++i) {
    points.push_back({static_cast<float>(i * 37 % 400 - 200),
                      static_cast<float>(i * 53 % 300 - 150), 5, color, 0, i % 2 ? -1 : 0});
  }
  return points;
}

TEST_F(PiecePictureTest, ADesignWithPiecesSavedAndReadAgainDrawsTheSame) {
  DesignStore& s = store();
  const PointLine mine[] = {{-900, 300, 6, 0xFFFFFF, 0, -1},
                            {-400, -700, 6, 0x00FFFF, 0, -1},
                            {800, 500, 7, 0xFF8000, 0, 0}};
  for (int i = 1; i <= 3; ++i) {
    const PointLine& p = mine[i - 1];
    s.PointX[0][i] = p.x;
    s.PointY[0][i] = p.y;
    s.PointRepeats[0][i] = static_cast<std::int16_t>(p.parts);
    s.PointColor[0][i] = p.color;
    s.NoConnect[0][i] = static_cast<Logical>(p.noConnect);
    s.Bilateral[0][i] = static_cast<Logical>(p.bilateral);
  }
  s.CurrentPoint = s.LayerCount[0] = 2;
  s.HighestPoint = 3;
  const std::string nested = WriteFixture(
      "nested.vtl", DesignFileText(Strokes(20, 0x00FF00), {{1, 0, 5, ".5", Strokes(3, 255)},
                                                           {2, 1, 3, "2", Strokes(4, 0xFF00FF)}}));
  const std::string plain = WriteFixture("plain.vtl", DesignFileText(Strokes(6, 0xFF0000)));
  OpenComposite();
  TypeSize("0.75");
  LoadFile(nested);
  Click(app->Compost.OK);
  Click(app->Status.Redo);  // on to point 3, which gets a piece of its own
  OpenComposite();
  TypeSize("1.5");
  LoadFile(plain);
  Click(app->Compost.OK);
  ASSERT_EQ(s.CommittedLayers, 4);
  RedrawTo(*app, s.CurrentPoint);
  const QImage drawn = app->Vtl.Picture();
  for (const QColor& piece :
       {QColor(0, 255, 0), QColor(255, 0, 0), QColor(255, 0, 255), QColor(0, 0, 255)}) {
    ASSERT_GT(CountPixels(piece), 0) << piece.name().toStdString();
  }

  const std::string saved = folder + "/saved.vtl";
  s.SavePath = saved;
  Logical failure = kFalse;
  WriteDesignFile(*app, failure);
  ASSERT_EQ(failure, kFalse);
  Click(app->Status.ClearIt);
  ASSERT_NE(app->Vtl.Picture(), drawn);
  s.LoadPath = saved;
  ReadDesignFile(*app);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(s.CommittedLayers, 4);
  EXPECT_EQ(app->Vtl.Picture(), drawn);
}

// Pieces are read back in the order of their layer numbers, the last one at a point wins: a
// piece replaced at its point must not be written with the design.
TEST_F(PiecePictureTest, AReplacedPieceDoesNotComeBackWhenTheDesignIsReadAgain) {
  DesignStore& s = store();
  for (int i = 1; i <= 3; ++i) {
    s.PointX[0][i] = static_cast<float>(-600 + 400 * i);
    s.PointRepeats[0][i] = 4;
    s.NoConnect[0][i] = kTrue;
  }
  s.CurrentPoint = s.LayerCount[0] = s.HighestPoint = 2;
  const auto insert = [&](int point, const std::string& path) {
    RedrawTo(*app, point);
    OpenComposite();
    LoadFile(path);
    Click(app->Compost.OK);
  };
  const std::string red = WriteFixture("red.vtl", DesignFileText(Strokes(4, 255)));
  const std::string green = WriteFixture("green.vtl", DesignFileText(Strokes(4, 0x00FF00)));
  insert(1, red);    // layer 1
  insert(2, red);    // layer 2, replaced next
  insert(2, green);  // layer 3 at point 2
  RedrawTo(*app, 1);
  OpenComposite();
  Click(app->Compost.CancelComp);  // layer 1 freed
  insert(3, red);                  // compaction moves layer 3 down to 1

  RedrawTo(*app, 3);
  const QImage drawn = app->Vtl.Picture();
  const std::string saved = folder + "/saved.vtl";
  s.SavePath = saved;
  Logical failure = kFalse;
  WriteDesignFile(*app, failure);
  ASSERT_EQ(failure, kFalse);
  s.LoadPath = saved;
  ReadDesignFile(*app);
  EXPECT_EQ(s.PointLink[0][2], 1);
  EXPECT_EQ(app->Vtl.Picture(), drawn);
}

}  // namespace
}  // namespace vortalis
