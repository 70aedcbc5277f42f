// A design too complex to draw whole shows a message in the middle of a command; while it is
// up, the window system may still give the drawing window a new size, which redraws it. The
// command must end as if that redraw had come after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/format/DesignText.h"
#include "document/Canvas.h"
#include "files/DesignFile.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

class DuringAMessageTest : public AppFixture {
 protected:
  // 30 points with a chain of pieces on the last, too many strokes to draw whole.
  std::string WriteChain() {
    const std::string path = folder.filePath("chain.vtl").toStdString();
    auto design = NewStore();
    PutChainedPieces(*design, 4);
    const std::string text = WriteDesignText(*design);
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly)) file.write(text.data(), qint64(text.size()));
    return path;
  }
  // The next message is answered only after the window was given a new size.
  void ResizeWhileTheNextMessageIsUp() {
    services.messageActions.push_back([this] {
      app->Vtl.resize(app->Vtl.width() + 20, app->Vtl.height() + 20);
      QApplication::processEvents();
      resizedWhileOpen = true;
    });
  }

  QTemporaryDir folder;
  bool resizedWhileOpen = false;
};

TEST_F(DuringAMessageTest, APointFixedAtAnAnchorStaysDrawnForGood) {
  Start();
  store().LoadPath = WriteChain();
  ReadDesignFile(*app);
  ASSERT_EQ(store().CurrentPoint, 30);
  Click(app->Status.UndoIt);
  services.messages.clear();
  ResizeWhileTheNextMessageIsUp();
  PlacePointAt(300, 150);  // point 30 again, where the chain hangs
  QApplication::processEvents();
  ASSERT_TRUE(resizedWhileOpen);
  ASSERT_EQ(services.messages.size(), 1u);
  ASSERT_EQ(services.messages[0].text, kTooComplexMessage);
  ASSERT_EQ(store().CurrentPoint, 30);
  EXPECT_FALSE(store().Placing);
  int previewShown = 0;
  for (int i = 1; i <= kPreviewLines; ++i) previewShown += app->Vtl.Pline(i).visible;
  EXPECT_EQ(previewShown, 0) << "the preview of a point already fixed stays over the picture";
  const QImage shown = app->Vtl.Picture().copy();
  RedrawTo(*app, store().CurrentPoint);
  EXPECT_TRUE(shown == app->Vtl.Picture()) << "the point and its pieces are missing";
}

}  // namespace
}  // namespace vortalis
