// A design drawn with the mouse and carrying a piece comes back from its file as the very picture
// the window showed, and the render tool draws that file as Save BMP saved the window: the
// mouse's positions and the typed size are kept as the file keeps them.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "document/Canvas.h"
#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

class SavedPictureTest : public AppFixture {};

TEST_F(SavedPictureTest, SaveThenLoadShowsTheSamePictureAndTheToolDrawsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string vtl = dir.filePath("flower.vtl").toStdString();
  const std::string bmp = dir.filePath("flower.bmp").toStdString();
  Start();
  ASSERT_EQ(app->Vtl.Picture().size(), QSize(379, 379));
  store().PenColor = 0xFFFFFF;
  PlacePointAt(39, 151);  // where the mouse gives positions of more digits than a file keeps
  Click(app->Status.Composite);
  app->Compost.ShowSize->setText("0.33333333");
  services.dialogAnswers.push_back(Chosen(VORTALIS_SOURCE_DIR "/examples/rosette.vtl"));
  Click(app->Compost.LoadItComp);
  Click(app->Compost.OK);
  RedrawTo(*app, store().CurrentPoint);
  const QImage drawn = app->Vtl.Picture();
  const float x = store().PointX[0][1], y = store().PointY[0][1], size = store().LayerScale[1];

  services.dialogAnswers.push_back(Chosen(bmp));
  Click(app->Status.SaveBitMap);
  services.dialogAnswers.push_back(Chosen(vtl));
  Click(app->Status.Save);
  ASSERT_FALSE(store().Modified);
  services.dialogAnswers.push_back(Chosen(vtl));
  Click(app->Status.LoadIt);
  ASSERT_EQ(store().CurrentPoint, 1);
  ASSERT_EQ(store().CommittedLayers, 1);
  EXPECT_EQ(store().PointX[0][1], x);
  EXPECT_EQ(store().PointY[0][1], y);
  EXPECT_EQ(store().LayerScale[1], size);
  EXPECT_EQ(DifferingPixels(app->Vtl.Picture(), drawn), 0) << "the loaded design's picture";

  const QString tool = dir.filePath("tool.bmp");
  const ToolRun run = RunRender({QString::fromStdString(vtl), tool});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  EXPECT_EQ(DifferingPixels(QImage(tool), QImage(QString::fromStdString(bmp))), 0)
      << "the tool's picture of the saved file against Save BMP";
  EXPECT_EQ(QImage(tool).dotsPerMeterX(), QImage(QString::fromStdString(bmp)).dotsPerMeterX());
  EXPECT_EQ(QImage(tool).dotsPerMeterY(), QImage(QString::fromStdString(bmp)).dotsPerMeterY());
}

}  // namespace
}  // namespace vortalis
