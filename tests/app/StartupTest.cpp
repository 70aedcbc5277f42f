/*
 * Checks what the application shows and stores right after Start(), before any input. The tests
 * compare window captions, geometry and flags, the control panel, the design store and the pixels
 * of the drawing window, so the settings are checked both in the store and in the controls that
 * show them. Each test calls Start() itself and then reads through app, store() and services. Only
 * the last one acts on the program, by closing the drawing window.
 */
#include <gtest/gtest.h>

#include "core/PixelBuffer.h"
#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

class StartupTest : public AppFixture {};

TEST_F(StartupTest, ShowsTheThreeWindowsWithTheirCaptions) {
  Start();
  EXPECT_EQ(app->Colors.windowTitle(), "Colors");
  EXPECT_EQ(app->Status.windowTitle(), "Status                    Mouse Controlled");
  // 6 letters, 20 spaces and 16 more characters make 42; the count pins the gap that is hard to
  // judge by eye in the literal.
  EXPECT_EQ(app->Status.windowTitle().size(), 42);
  EXPECT_EQ(app->Vtl.windowTitle(), "Vortalian Design: (untitled)");
  EXPECT_TRUE(app->Vtl.isVisible());
  EXPECT_TRUE(app->Colors.isVisible());
  EXPECT_TRUE(app->Status.isVisible());
}

TEST_F(StartupTest, TilesTheWindowsAtTheirPlaces) {
  Start();
  // Client areas in pixels (twips / 15); places are those of the frames.
  EXPECT_EQ(app->Colors.size(), QSize(246, 173));
  EXPECT_EQ(app->Status.size(), QSize(246, 182));
  EXPECT_EQ(app->Vtl.size(), QSize(379, 379));
  EXPECT_EQ(app->Colors.pos(), QPoint(5, 53));
  EXPECT_EQ(app->Status.pos(), QPoint(5, 251));
  // The left column ends at 5 + 246 = 251, which leaves 5 pixels before this window.
  EXPECT_EQ(app->Vtl.pos(), QPoint(256, 53));
  const Qt::WindowFlags vtl = app->Vtl.windowFlags();
  EXPECT_TRUE(vtl & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(vtl & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(StartupTest, PanelShowsTheInitialSettings) {
  Start();
  const StatusWindow& s = app->Status;
  EXPECT_EQ(s.ShowRepeats->text(), "8");
  // The control holds the count negated, so 8 repeats is the value -8.
  EXPECT_EQ(s.Repeats->value(), -8);
  EXPECT_TRUE(s.ConnectYes->isChecked());
  EXPECT_FALSE(s.ConnectNo->isChecked());
  EXPECT_TRUE(s.RegularStyle->isChecked());
  EXPECT_FALSE(s.Swastika->isChecked());
  EXPECT_EQ(s.ShowColor->ShownColor(), 0);
  EXPECT_EQ(s.Background->ShownColor(), 0);
}

TEST_F(StartupTest, StoreHoldsTheStartValues) {
  Start();
  const DesignStore& s = store();
  EXPECT_EQ(s.CentreX, 2902);
  EXPECT_EQ(s.CentreY, 2902);
  EXPECT_EQ(s.CurrentPoint, 0);
  EXPECT_EQ(s.HighestPoint, 0);
  EXPECT_EQ(s.CommittedLayers, 0);
  EXPECT_EQ(s.LastLayer, 0);
  EXPECT_EQ(s.PenColor, 0);
  EXPECT_EQ(s.BackgroundColor, 0);
  EXPECT_EQ(s.PreviewLineCount, 0);
  EXPECT_FALSE(s.Placing || s.BreakPending || s.KeyboardMode || s.Modified);
  for (const std::string* name :
       {&s.LoadPath, &s.DesignTitle, &s.SavePath, &s.SaveTitle, &s.LoadTitle, &s.LoadDialogPath}) {
    EXPECT_EQ(*name, "(untitled)");
  }
  EXPECT_EQ(s.BitmapPath, "");
  for (int layer = 0; layer < kLayers; ++layer) {
    // Points count from 1, so slot 0 belongs to no point; its flag starts at -1 in every layer.
    EXPECT_EQ(s.NoConnect[layer][0], -1) << layer;
    EXPECT_EQ(s.LayerCount[layer], 0) << layer;
  }
}

TEST_F(StartupTest, DrawingWindowIsClearedToBlackWithNoPreview) {
  Start();
  const QImage& picture = app->Vtl.Picture();
  ASSERT_EQ(picture.size(), QSize(379, 379));
  // Every 7th pixel is sampled, 0 to 378, so the last row and column of the 379 are included.
  for (int y = 0; y < picture.height(); y += 7) {
    for (int x = 0; x < picture.width(); x += 7) ASSERT_EQ(FromPixel(picture.pixel(x, y)), 0);
  }
  EXPECT_EQ(app->Vtl.Surface().VisiblePreviewLines(), 0);
  // Depth 0 together with a call count above 0 means that each busy state entered was also left.
  EXPECT_EQ(services.busyDepth, 0);
  EXPECT_GT(services.busyCalls, 0);  // the first show redrew the empty design
  EXPECT_EQ(services.beeps, 0);
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(StartupTest, ClosingTheDrawingWindowClosesTheOthers) {
  Start();
  EXPECT_TRUE(app->Vtl.close());
  EXPECT_FALSE(app->Vtl.isVisible());
  EXPECT_FALSE(app->Colors.isVisible());
  EXPECT_FALSE(app->Status.isVisible());
}

}  // namespace
}  // namespace vortalis
