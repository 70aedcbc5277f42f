// The resize dialog over the real application: what it shows, what Apply, CANCEL and the close
// box do to the drawing window, and how typed sizes are read and refused.
#include "interaction/ResizeDesign.h"

#include <QTest>
#include <utility>
#include <vector>

#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

class ResizeDesignTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Start();
  }

  // Clicks "Resize", notes what the boxes show, types the sizes and clicks `button` inside the
  // modal show.
  void ResizeWith(const QString& width, const QString& height,
                  QPushButton* ResizeWindow::*button = &ResizeWindow::Apply) {
    services.modalActions.push_back([=, this](QWidget&) {
      ResizeWindow& dialog = app->ResizeVtl;
      shown = {dialog.VtlWidth->text(), dialog.VtlHeight->text()};
      Type(dialog.VtlWidth, width);
      Type(dialog.VtlHeight, height);
      QTest::mouseClick(dialog.*button, Qt::LeftButton);
      hiddenByButton = !dialog.isVisible();
    });
    Click(app->Status.ResizeIt);
  }

  static void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  QSize ClientSize() const { return app->Vtl.size(); }

  std::pair<QString, QString> shown;
  bool hiddenByButton = false;
};

TEST_F(ResizeDesignTest, OpensWithTheTrueClientSize) {
  ResizeWith("", "", &ResizeWindow::CancelResize);
  EXPECT_EQ(shown, std::make_pair(QString("379"), QString("379")));
  EXPECT_EQ(services.modalWindows.back(), "ResizeVtl");
}

TEST_F(ResizeDesignTest, ApplySetsTheWidthThenTheHeightAndHides) {
  std::vector<QSize> resizes;
  QObject::connect(&app->Vtl, &VtlWindow::resized, [&] { resizes.push_back(app->Vtl.size()); });
  ResizeWith("387", "387");
  EXPECT_EQ(resizes, (std::vector<QSize>{{387, 379}, {387, 387}}));
  EXPECT_EQ(app->Vtl.Picture().size(), QSize(387, 387));
  EXPECT_TRUE(hiddenByButton);
  EXPECT_EQ(services.beeps, 0);

  ResizeWith("400", "400", &ResizeWindow::CancelResize);
  EXPECT_EQ(shown, std::make_pair(QString("387"), QString("387")));
}

TEST_F(ResizeDesignTest, TypedSizesAreReadLeniently) {
  const std::pair<const char*, int> cases[] = {
      {"400abc", 400}, {" 3 8 7 ", 387}, {"&H1F", 31}, {"&O17", 15},
      {"1e3", 1000},   {"250.4", 250},   {"abc", 0},
  };
  for (const auto& [typed, pixels] : cases) {
    ResizeWith(typed, "300");
    EXPECT_EQ(ClientSize(), QSize(pixels, 300)) << typed;
  }
  EXPECT_EQ(services.beeps, 0);
}

TEST_F(ResizeDesignTest, AHeightOfZeroKeepsOnePixelRow) {
  ResizeWith("387", "0");
  EXPECT_EQ(ClientSize(), QSize(387, 1));
  EXPECT_EQ(app->Vtl.Picture().height(), 1);
  EXPECT_EQ(services.beeps, 0);
}

TEST_F(ResizeDesignTest, RefusedSizesBeepAndBringThePreviousSizeBack) {
  ResizeWith("300", "320");
  const std::pair<const char*, const char*> cases[] = {
      {"-5", "387"},       {"387", "-5"},   {"- 12", "387"},
      {"16777216", "387"}, {"387", "1e30"}, {"1e400", "387"},
  };
  int beeps = services.beeps;
  for (const auto& [width, height] : cases) {
    ResizeWith(width, height);
    EXPECT_EQ(ClientSize(), QSize(300, 320)) << width << " by " << height;
    EXPECT_EQ(services.beeps, ++beeps) << width << " by " << height;
    EXPECT_TRUE(hiddenByButton);
  }
}

TEST_F(ResizeDesignTest, CancelCloseBoxEnterAndEscapeChangeNothing) {
  ResizeWith("387", "387", &ResizeWindow::CancelResize);
  EXPECT_TRUE(hiddenByButton);

  bool stillShown = false;
  services.modalActions.push_back([&](QWidget& window) {
    ResizeWindow& dialog = app->ResizeVtl;
    Type(dialog.VtlWidth, "387");
    QTest::keyClick(dialog.VtlWidth, Qt::Key_Return);
    QTest::keyClick(dialog.VtlHeight, Qt::Key_Enter);
    QTest::keyClick(dialog.VtlWidth, Qt::Key_Escape);
    stillShown = dialog.isVisible();
    window.close();
    hiddenByButton = !dialog.isVisible();
  });
  Click(app->Status.ResizeIt);
  EXPECT_TRUE(stillShown);
  EXPECT_TRUE(hiddenByButton);
  EXPECT_EQ(ClientSize(), QSize(379, 379));
  EXPECT_EQ(services.beeps, 0);

  // What was typed and dropped is not kept.
  ResizeWith("", "", &ResizeWindow::CancelResize);
  EXPECT_EQ(shown, std::make_pair(QString("379"), QString("379")));
}

}  // namespace
}  // namespace vortalis
