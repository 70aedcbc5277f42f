// Nested pieces multiply: a design that asks for more strokes than any machine can draw is cut
// short after a fixed budget, keeps what it drew, and says so once. The budget of the renderer
// itself is tested with the core.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/format/DesignText.h"
#include "document/Canvas.h"
#include "files/DesignFile.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

class DrawingBudgetWindow : public AppFixture {};

TEST_F(DrawingBudgetWindow, AnOverBudgetDesignLoadsSaysSoOnceAndTheNextClickIsAnswered) {
  // The chained design as a file, loaded the way Load and the command line load it.
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/chain.vtl").toStdString();
  {
    auto chained = std::make_unique<DesignStore>();
    PutChainOfAllPieces(*chained);
    const std::string text = WriteDesignText(*chained);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())),
              static_cast<qint64>(text.size()));
  }
  Start();
  services.messages.clear();
  store().LoadPath = path;
  ReadDesignFile(*app);
  EXPECT_EQ(store().CommittedLayers, kMaxLayer);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kTooComplexMessage);
  EXPECT_EQ(services.messages[0].title, "Vortalis");
  EXPECT_EQ(store().CurrentPoint, 1);

  // The next click is answered: Undo redraws the empty design at once, without a message.
  QElapsedTimer clock;
  clock.start();
  Click(app->Status.UndoIt);
  EXPECT_EQ(store().CurrentPoint, 0);
  EXPECT_EQ(services.messages.size(), 1u);
  RecordProperty("next_click_ms", static_cast<int>(clock.elapsed()));
}

// Loads the chain of PutChainedPieces as a file, the way Load and the command line load it,
// and gives the picture and the messages shown.
class ChainedPiecesWindow : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Start();
  }

  QImage Loaded(int pieces) {
    auto design = std::make_unique<DesignStore>();
    PutChainedPieces(*design, pieces);
    const std::string path = (dir.path() + "/chain.vtl").toStdString();
    const std::string text = WriteDesignText(*design);
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(text.data(), static_cast<qint64>(text.size())),
              static_cast<qint64>(text.size()));
    file.close();
    services.messages.clear();
    store().LoadPath = path;
    ReadDesignFile(*app);
    return app->Vtl.Picture();
  }

  int TooComplexMessages() const {
    int shown = 0;
    for (const RecordedMessage& m : services.messages) shown += m.text == kTooComplexMessage;
    return shown;
  }

  QTemporaryDir dir;
};

TEST_F(ChainedPiecesWindow, OverTheBudgetLayer0AndTheFirstPieceAreDrawnWholeAndTheRestLeftOut) {
  const QImage nothingHung = Loaded(0);
  EXPECT_EQ(TooComplexMessages(), 0);
  const QImage firstPieceOnly = Loaded(1);
  EXPECT_EQ(TooComplexMessages(), 0);
  EXPECT_NE(firstPieceOnly, nothingHung);  // the first piece shows

  // Four pieces ask for billions of strokes: the picture is the one of layer 0 and the first
  // piece, pixel for pixel, and the message is shown once.
  const QImage fourPieces = Loaded(4);
  EXPECT_EQ(TooComplexMessages(), 1);
  EXPECT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(store().CommittedLayers, 4);
  EXPECT_TRUE(fourPieces == firstPieceOnly);

  // A redraw of its own (Redo All) draws the same and says so once more.
  Click(app->Status.RedoAll);
  EXPECT_EQ(TooComplexMessages(), 2);
  EXPECT_TRUE(app->Vtl.Picture() == firstPieceOnly);
}

// A new size of the window redraws the design, at every step of a dragged border and twice for
// the resize dialog's width and height: the user, told once, is not told again at each, nor
// while the message is still open. A design drawn whole in between is told of anew.
TEST_F(ChainedPiecesWindow, ResizingADesignCutShortSaysSoNoMoreThanOnce) {
  const auto resizeTo = [this](int side) {
    app->Vtl.resize(side, side);
    QApplication::processEvents();
    ASSERT_EQ(app->Vtl.Picture().size(), QSize(side, side)) << "not redrawn at the new size";
  };
  Loaded(4);
  ASSERT_EQ(TooComplexMessages(), 1);
  services.messages.clear();
  for (int side = 380; side <= 384; ++side) resizeTo(side);
  services.modalActions.push_back([&](QWidget&) {
    app->ResizeVtl.VtlWidth->setText("400");
    app->ResizeVtl.VtlHeight->setText("410");
    Click(app->ResizeVtl.Apply);
  });
  Click(app->Status.ResizeIt);
  QApplication::processEvents();
  ASSERT_EQ(app->Vtl.size(), QSize(400, 410));
  EXPECT_EQ(TooComplexMessages(), 0);

  // Drawn whole in between (nothing left after Undo All): the first new size of the design cut
  // short again tells, and no other, not even those taken while its message is open.
  Click(app->Status.UndoAll);
  resizeTo(420);
  ASSERT_EQ(TooComplexMessages(), 0);
  store().CurrentPoint = store().LayerCount[0] = store().HighestPoint;
  bool resizedWhileOpen = false;
  services.messageActions.push_back([&] {
    resizeTo(430);
    resizeTo(440);
    resizedWhileOpen = true;
  });
  app->Vtl.resize(425, 425);
  QApplication::processEvents();
  EXPECT_TRUE(resizedWhileOpen);
  EXPECT_EQ(TooComplexMessages(), 1);
  resizeTo(450);
  EXPECT_EQ(TooComplexMessages(), 1);
}

TEST_F(ChainedPiecesWindow, APointPlacedOnTheAnchorDrawsItsPiecesToTheSameDepth) {
  const QImage firstPieceOnly = Loaded(1);
  Loaded(4);
  // Undo the anchor point and redo it: the point is drawn alone, with its pieces.
  Click(app->Status.UndoIt);
  services.messages.clear();
  Click(app->Status.Redo);
  EXPECT_EQ(TooComplexMessages(), 1);
  EXPECT_TRUE(app->Vtl.Picture() == firstPieceOnly);
}

}  // namespace
}  // namespace vortalis
