// A preview line from a point far outside the window, as a damaged or hand-made file may hold:
// the window shows over the picture the very pixels the stroke lights once the button is let go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <string>

#include "files/DesignFile.h"
#include "tests/support/AppFixture.h"
#include "tests/ui/ShownPixels.h"

namespace vortalis {
namespace {

struct FarCase {
  const char* name;
  const char* farPoint;  // the x and y of the design's last point, in design units
  int repeats;
};

class FarPreviewTest : public AppFixture, public ::testing::WithParamInterface<FarCase> {
 protected:
  QImage Screen() const { return ShownOnScreen(app->Vtl); }
};

TEST_P(FarPreviewTest, ShowsThePixelsTheReleaseDraws) {
  Start();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // One white point far out, joined to the next; the picture is black.
  const std::string text = " 1  0 \r\n" + std::string(GetParam().farPoint) + "  " +
                           std::to_string(GetParam().repeats) + "  16777215  0 -1 \r\n";
  QFile file(dir.filePath("far.vtl"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.close();
  store().LoadPath = dir.filePath("far.vtl").toStdString();
  ReadDesignFile(*app);
  ASSERT_EQ(store().CurrentPoint, 1);
  app->Vtl.show();
  QApplication::processEvents();

  Press(250, 300);
  Drag(240, 280);
  QApplication::processEvents();
  ASSERT_GT(app->Vtl.Surface().VisiblePreviewLines(), 0);
  const QImage before = app->Vtl.Picture();
  const QImage shown = Screen();
  Release(240, 280);
  QApplication::processEvents();
  ASSERT_EQ(store().CurrentPoint, 2);
  const QImage drawn = app->Vtl.Picture();
  EXPECT_GT(DifferingPixels(drawn, before), 0) << "the stroke crosses the window";
  EXPECT_EQ(DifferingPixels(drawn, shown), 0) << "the preview showed what the stroke draws";
}

INSTANTIATE_TEST_SUITE_P(Ends, FarPreviewTest,
                         ::testing::Values(FarCase{"OneFarEnd", "-3E+11  -1E+11", 8},
                                           FarCase{"AcrossTheWindow", "4E+10  9E+10", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortalis
