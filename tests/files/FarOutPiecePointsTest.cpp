// A small file whose piece points lie too far out to draw: reading it tells the user with a beep,
// not with one for every copy of every such point.
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "files/DesignFile.h"
#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

// About 12 KB: a point of 99 mirrored parts carrying a piece of one such point, which carries a
// piece of 500 points out at 3E+38: met 39,204 times each in a redraw.
std::string FarOutPieceText() {
  std::string text = "1 0 \r\n1000 0 99 255 0 -1 \r\n1 0 1 1 1 \r\n1000 0 99 255 0 -1 \r\n";
  text += "2 1 1 1 500 \r\n";
  for (int i = 0; i < 500; ++i) text += "3E+38 3E+38 1 255 0 0 \r\n";
  return text;
}

class FarOutPiecePoints : public AppFixture {};

TEST_F(FarOutPiecePoints, AreToldWithABeepNotMillions) {
  Start();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string text = FarOutPieceText();
  QFile file(dir.filePath("far.vtl"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.close();
  store().LoadPath = dir.filePath("far.vtl").toStdString();
  services.beeps = 0;
  ReadDesignFile(*app);
  ASSERT_EQ(store().CurrentPoint, 1);
  ASSERT_EQ(store().LayerCount[2], 500);
  // Each beep is a request to the window system: millions freeze the window for a minute.
  EXPECT_GE(services.beeps, 1) << "the points left out are told";
  EXPECT_LE(services.beeps, 10);
}

}  // namespace
}  // namespace vortalis
