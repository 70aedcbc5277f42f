// The tool's picture at 379 pixels and the drawing window's retained image of the same design
// are the same pixels: same reader, same renderer, pieces included.
#include <gtest/gtest.h>

#include <QDir>

#include "core/format/DesignText.h"
#include "document/Canvas.h"
#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

class WindowMatchTest : public AppFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(WindowMatchTest, ToolPngEqualsTheWindowsPicture) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A demo design by its name, or the sample design written into the scratch folder.
  QString design = ExamplesFolder() + "/" + QString::fromStdString(GetParam()) + ".vtl";
  if (GetParam() == "sample") {
    design = dir.filePath("sample.vtl");
    WriteBytes(design, SampleDesign());
  }
  const QString png = dir.filePath("tool.png");
  const ToolRun run = RunRender({design, png});
  ASSERT_EQ(run.status, 0) << run.err.constData();

  Start();
  const QByteArray text = ReadBytes(design);
  ASSERT_TRUE(ReadDesignText(std::string_view(text.constData(), text.size()), store()).ok);
  RedrawTo(*app, store().CurrentPoint);
  const QImage window = app->Vtl.Picture();
  ASSERT_EQ(window.size(), QSize(379, 379));

  const QImage tool(png);
  ASSERT_EQ(tool.size(), window.size());
  EXPECT_EQ(DifferingPixels(tool, window), 0);
}

std::vector<std::string> Designs() {
  std::vector<std::string> designs{"sample"};
  for (const QFileInfo& file : QDir(ExamplesFolder()).entryInfoList({"*.vtl"}, QDir::Files)) {
    designs.push_back(file.baseName().toStdString());
  }
  return designs;
}

INSTANTIATE_TEST_SUITE_P(SampleDesignAndDemos, WindowMatchTest, ::testing::ValuesIn(Designs()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace vortalis
