// Redo, OK and Cancel of the composite window, a second load in one opening, and the dialog.
#include <QDir>
#include <functional>

#include "core/format/DesignText.h"
#include "document/Canvas.h"
#include "files/Recovery.h"
#include "tests/composite/CompositeFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

const QColor kGreen(0, 255, 0);

// A saved design of one green dot 400 units right of its centre, in four parts: the piece shows
// as four dots around the point it hangs on, 400 times its size away.
std::string FourDots() {
  return DesignFileText({{400, 0, 4, 0x00FF00, -1, 0}});
}

class CompositeCommandsTest : public CompositeFixture {
 protected:
  // Four dots inserted and confirmed at the centre point; returns the file's path.
  std::string InsertFourDots() {
    const std::string path = WriteFixture("four.vtl", FourDots());
    OpenComposite();
    LoadFile(path);
    Click(app->Compost.OK);
    return path;
  }
};

TEST_F(CompositeCommandsTest, RedoGivesThePieceTheTypedSize) {
  const std::string path = WriteFixture("four.vtl", FourDots());
  OpenComposite();  // on the empty design: the piece hangs on the centre point
  LoadFile(path);
  EXPECT_EQ(ColorAt(100, 0), kGreen);
  EXPECT_EQ(ColorAt(0, -100), kGreen);

  TypeSize("1.5");
  Click(app->Compost.RedoComp);
  EXPECT_EQ(store().LayerScale[1], 1.5f);
  EXPECT_EQ(ColorAt(600, 0), kGreen);
  EXPECT_EQ(ColorAt(-600, 0), kGreen);
  EXPECT_NE(ColorAt(100, 0), kGreen);  // a full redraw
  EXPECT_EQ(CountPixels(kGreen), 4);
}

struct UnreadableSize {
  const char* name;
  const char* text;
};
void PrintTo(const UnreadableSize& c, std::ostream* os) {
  *os << c.name;
}

class RedoWithoutANumber : public CompositeFixture,
                           public ::testing::WithParamInterface<UnreadableSize> {};

TEST_P(RedoWithoutANumber, BeepsAndLeavesThePieceAsItIs) {
  const std::string path = WriteFixture("four.vtl", FourDots());
  OpenComposite();
  LoadFile(path);
  const QImage before = app->Vtl.Picture().copy();
  const int beeps = services.beeps;
  TypeSize(GetParam().text);
  Click(app->Compost.RedoComp);
  EXPECT_EQ(services.beeps, beeps + 1);
  EXPECT_EQ(store().LayerScale[1], 0.25f);
  EXPECT_EQ(app->Vtl.Picture(), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, RedoWithoutANumber,
                         ::testing::Values(UnreadableSize{"Empty", ""},
                                           UnreadableSize{"Word", "large"},
                                           UnreadableSize{"NumberAndMore", "1.5x"},
                                           UnreadableSize{"TooLargeForAFloat", "1e39"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A size typed with more digits than a file keeps is drawn as the saved design will be reopened,
// whether the piece is loaded with it or given it by Redo.
TEST_F(CompositeCommandsTest, ATypedSizeIsTheSizeTheSavedDesignReopensWith) {
  const std::string path = WriteFixture("four.vtl", FourDots());
  const auto reopenedSize = [this] {
    auto reopened = NewStore();
    EXPECT_TRUE(ReadDesignText(WriteDesignText(store()), *reopened).ok);
    return reopened->LayerScale[1];
  };
  OpenComposite();
  TypeSize("0.33333333");
  LoadFile(path);
  EXPECT_EQ(store().LayerScale[1], reopenedSize()) << "loaded with the size";
  TypeSize("0.44444444");
  Click(app->Compost.RedoComp);
  EXPECT_EQ(store().LayerScale[1], reopenedSize()) << "given the size by Redo";
  EXPECT_NE(store().LayerScale[1], 0.44444444f);  // the typed digits do not survive a file
}

// The last layer of the tables holds a piece like any other: Redo resizes it, Cancel removes it.
TEST_F(CompositeCommandsTest, APieceOnTheLastLayerIsResizedAndRemovedLikeAnyOther) {
  FillDesign(kMaxLayer);
  for (int layer = 1; layer <= kMaxLayer; ++layer) FillLayer(layer, 1, 0, layer);
  store().CommittedLayers = kMaxLayer;
  OpenComposite();
  TypeSize("2");
  Click(app->Compost.RedoComp);
  EXPECT_EQ(store().LayerScale[kMaxLayer], 2.0f);
  Click(app->Compost.CancelComp);
  EXPECT_EQ(store().LayerCount[kMaxLayer], 0);
  EXPECT_EQ(store().LayerCount[kMaxLayer - 1], 1);
}

TEST_F(CompositeCommandsTest, RedoResizesAConfirmedPieceWithoutALoad) {
  InsertFourDots();
  OpenComposite();
  TypeSize("2");
  Click(app->Compost.RedoComp);
  EXPECT_EQ(store().LayerScale[1], 2.0f);
  EXPECT_EQ(ColorAt(800, 0), kGreen);
}

TEST_F(CompositeCommandsTest, RedoAtAPointWithoutAPieceOnlyRedraws) {
  FillDesign(3);
  OpenComposite();
  const int busy = services.busyCalls;
  TypeSize("nothing");
  Click(app->Compost.RedoComp);
  EXPECT_GT(services.busyCalls, busy);  // the full redraw runs under the busy cursor
  EXPECT_EQ(services.beeps, 0);
}

TEST_F(CompositeCommandsTest, CancelAtOnceRemovesThePieceAtTheCurrentPoint) {
  const std::string outer = WriteFixture(
      "outer.vtl",
      DesignFileText({{400, 0, 4, 0x00FF00, -1, 0}}, {{1, 0, 1, "1", {{50, 0, 1, 255}}}}));
  OpenComposite();
  LoadFile(outer);
  Click(app->Compost.OK);
  ASSERT_EQ(store().CommittedLayers, 2);
  ASSERT_GT(CountPixels(kGreen), 0);

  OpenComposite();
  Click(app->Compost.CancelComp);
  const DesignStore& s = store();
  EXPECT_FALSE(s.LayerInUse(1));
  EXPECT_FALSE(s.LayerInUse(2));  // what hung on the piece goes with it
  EXPECT_EQ(s.PointLink[0][1], 0);
  EXPECT_EQ(s.PointLink[1][1], 0);
  EXPECT_EQ(CountPixels(kGreen), 0);
  EXPECT_EQ(CountPixels(QColor(255, 0, 0)), 0);
}

TEST_F(CompositeCommandsTest, CancelAtOnceAtAPointWithoutAPieceOnlyRedraws) {
  FillDesign(3);
  FillLayer(1, 2, 0, 2);
  store().CommittedLayers = 1;
  OpenComposite();
  const int busy = services.busyCalls;
  Click(app->Compost.CancelComp);
  EXPECT_TRUE(store().LayerInUse(1));
  EXPECT_EQ(store().PointLink[0][2], 1);
  EXPECT_EQ(store().CurrentPoint, 3);
  EXPECT_GT(services.busyCalls, busy);
}

TEST_F(CompositeCommandsTest, ASecondLoadReplacesTheFirstWithAllItBrought) {
  FillDesign(4);
  const std::string nested = WriteFixture(
      "nested.vtl",
      DesignFileText({{400, 0, 4, 0x00FF00, -1, 0}, {10, 10, 1, 0x00FF00}},
                     {{1, 0, 2, "1", {{50, 0, 1, 255}}}, {2, 1, 1, "1", {{20, 0, 1, 255}}}}));
  const std::string plain = WriteFixture("plain.vtl", DesignFileText({{300, 0, 2, 0xFF0000}}));
  OpenComposite();
  LoadFile(nested);
  ASSERT_EQ(store().LastLayer, 3);
  LoadFile(plain);

  const DesignStore& s = store();
  EXPECT_EQ(s.LastLayer, 1);
  EXPECT_EQ(s.LayerCount[1], 1);
  EXPECT_EQ(s.PointX[1][1], 300);
  EXPECT_EQ(s.PointLink[0][4], 1);
  EXPECT_FALSE(s.LayerInUse(2));
  EXPECT_FALSE(s.LayerInUse(3));
  EXPECT_EQ(s.PointLink[1][2], 0);  // the first piece's link would hang a piece on the second
  EXPECT_EQ(s.PointLink[2][1], 0);
  EXPECT_EQ(app->Compost.windowTitle().toStdString(), "Composite: Plain");
  Click(app->Compost.OK);
  EXPECT_EQ(s.CommittedLayers, 1);
}

TEST_F(CompositeCommandsTest, ACancelledDialogChangesNothing) {
  FillDesign(2);
  FillLayer(2, 1, 0, 1);
  store().CommittedLayers = 2;  // layer 1 free: a load would compact
  OpenComposite();
  Click(app->Compost.LoadItComp);  // no answer scripted: the dialog is cancelled
  ASSERT_EQ(services.dialogs.size(), 1u);
  const FileDialogRequest& request = services.dialogs.back();
  EXPECT_EQ(request.kind, FileDialogKind::Open);
  EXPECT_EQ(request.title, "Load Vortalis File");
  EXPECT_EQ(request.filter, "Vortalis files (*.vtl)|*.vtl");
  EXPECT_EQ(request.defaultExtension, ".VTL");
  EXPECT_TRUE(store().LayerInUse(2));
  EXPECT_FALSE(store().LayerInUse(1));
  EXPECT_EQ(store().CommittedLayers, 2);
  EXPECT_EQ(app->Compost.windowTitle().toStdString(), "Composite (From File)");
}

TEST_F(CompositeCommandsTest, TheChosenFileIsOfferedAgainAtTheNextOpening) {
  const std::string path = InsertFourDots();
  OpenComposite();
  EXPECT_EQ(app->Compost.CompositePath, path);
  Click(app->Compost.LoadItComp);
  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_TRUE(QString::fromStdString(services.dialogs.back().fileName)
                  .endsWith("four.vtl", Qt::CaseInsensitive))
      << services.dialogs.back().fileName;
}

TEST_F(CompositeCommandsTest, TheFirstDesignFileHereIsOfferedFirst) {
  WriteFixture("Rose.vtl", FourDots());
  WriteFixture("tulip.vtl", FourDots());
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder)));
  OpenComposite();
  Click(app->Compost.LoadItComp);  // cancelled
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs.back().fileName, "Rose.vtl");
  LoadFile(folder + "/Rose.vtl");
  QDir::setCurrent(before);
  EXPECT_EQ(store().LayerCount[1], 1);
  EXPECT_EQ(app->Compost.windowTitle().toStdString(), "Composite: Rose");
}

TEST_F(CompositeCommandsTest, AWrongExtensionIsNamedAfterTheCompositeLoad) {
  OpenComposite();
  services.dialogAnswers.push_back(Chosen(folder + "/piece.txt"));
  Click(app->Compost.LoadItComp);  // rejected, then the dialog again, cancelled
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].title, "Vortalis Load Vortalis File for Composite");
  EXPECT_EQ(services.dialogs.size(), 2u);
  EXPECT_FALSE(store().LayerInUse(1));
}

// However a load ends, the window shows what the design holds: a piece replaced at the point,
// or removed by a load that then failed, leaves the screen with it, so OK never seems to keep
// what the design has lost.
TEST_F(CompositeCommandsTest, TheWindowShowsWhatTheDesignHoldsAfterEveryLoad) {
  const std::string ring =
      WriteFixture("ring.vtl", DesignFileText({{900, 0, 12, 0xFF0000}, {900, 300, 12, 0xFF0000}}));
  const std::string four = WriteFixture("four.vtl", FourDots());
  const std::string cut = WriteFixture("cut.vtl", FourDots().substr(0, FourDots().size() - 6));
  struct Case {
    const char* name;
    std::function<void()> steps;
  } cases[] = {
      {"a second load replaces the first",
       [&] {
         LoadFile(ring);
         LoadFile(four);
       }},
      {"a second load fails to open its file",
       [&] {
         LoadFile(ring);
         LoadFile(folder + "/missing.vtl");
       }},
      {"a second load fails inside its points",
       [&] {
         LoadFile(ring);
         LoadFile(cut);
       }},
      {"a load at a point that carries a confirmed piece",
       [&] {
         LoadFile(ring);
         Click(app->Compost.OK);
         OpenComposite();
         LoadFile(four);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveRecovery(*app);
    app.reset();
    services = ScriptedServices();
    Start();
    FillDesign(2);
    RedrawTo(*app, store().CurrentPoint);
    OpenComposite();
    c.steps();
    Click(app->Compost.OK);
    const QImage shown = app->Vtl.Picture();
    RedrawTo(*app, store().CurrentPoint);
    EXPECT_TRUE(shown == app->Vtl.Picture());
  }
}

}  // namespace
}  // namespace vortalis
