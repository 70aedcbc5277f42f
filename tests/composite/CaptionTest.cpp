// Captions name designs as they are, even where a name holds what Qt reads as its own mark.
#include <gtest/gtest.h>

#include <QWindow>

#include "tests/composite/CompositeFixture.h"

namespace vortalis {
namespace {

using CaptionTest = CompositeFixture;

TEST_F(CaptionTest, ShowDesignNamesAsTheyAre) {
  const std::string path =
      WriteFixture("A[*]b.vtl", DesignFileText({{100, 0, 1, 0x00FF00, -1, 0}}));
  Start(path);
  ASSERT_EQ(store().CurrentPoint, 1);
  ASSERT_NE(app->Vtl.windowHandle(), nullptr);
  EXPECT_EQ(app->Vtl.windowHandle()->title().toStdString(), "Vortalian Design: " + path);

  OpenComposite();
  LoadFile(path);
  ASSERT_EQ(store().LayerCount[1], 1);
  ASSERT_NE(app->Compost.windowHandle(), nullptr);
  EXPECT_EQ(app->Compost.windowHandle()->title().toStdString(), "Composite: A[*]b");
}

}  // namespace
}  // namespace vortalis
