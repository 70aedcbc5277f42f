// The resize dialog over the real application: what it shows, what Apply, CANCEL and the close
// box do to the drawing window, and how typed sizes are read and refused.
#include "interaction/ResizeDesign.h"

#include <sys/resource.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <utility>
#include <vector>

#include "tests/support/AddressSpace.h"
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
      {"1e3", 1000},   {"250.4", 250},   {"abc", 1},  // 0, which keeps one pixel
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

// What the window can hold: a side of 0 keeps one pixel (a window with no width or height is
// taken off the screen), and a side above 16384 pixels, the largest picture, is refused.
TEST_F(ResizeDesignTest, SidesOfNothingKeepAPixelAndSidesTooLargeAreRefused) {
  struct Case {
    const char *width, *height;
    QSize result;  // empty: refused, with a beep and the size from before
  };
  const Case cases[] = {
      {"0", "300", {1, 300}},   {"387", "0", {387, 1}},     {"0", "0", {1, 1}},
      {"0.4", "300", {1, 300}}, {"16384", "1", {16384, 1}}, {"1", "16384", {1, 16384}},
      {"40000", "300", {}},     {"20000", "20000", {}},     {"16385", "300", {}},
      {"300", "16385", {}},     {"32767", "300", {}},       {"300", "40000", {}},
  };
  for (const Case& c : cases) {
    ResizeWith("300", "320");
    const int beeps = services.beeps;
    ResizeWith(c.width, c.height);
    const bool refused = c.result.isEmpty();
    EXPECT_EQ(ClientSize(), refused ? QSize(300, 320) : c.result) << c.width << " by " << c.height;
    EXPECT_EQ(app->Vtl.Picture().size(), ClientSize()) << c.width << " by " << c.height;
    EXPECT_EQ(services.beeps, beeps + (refused ? 1 : 0)) << c.width << " by " << c.height;
    EXPECT_TRUE(hiddenByButton);
    EXPECT_FALSE(app->Vtl.testAttribute(Qt::WA_OutsideWSRange)) << c.width << " by " << c.height;
  }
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

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers reserve terabytes of address space
// 16384 pixels a side is a size the dialog takes, but its picture may need more than the memory
// there is: then it is refused like any other size, with one beep, and the design and its
// picture stay as they were. The width is set first: when its picture is refused the height is
// not tried with it.
TEST_F(ResizeDesignTest, ASizeThePictureHasNoMemoryForIsRefusedToo) {
  struct Case {
    QSize before;
    const char *width, *height;
  };
  for (const Case& c : {Case{{300, 320}, "16384", "16384"}, Case{{300, 5000}, "16384", "4000"},
                        Case{{300, 8000}, "16384", "1000"}}) {
    const QString trace = QString("%1 by %2 to %3 by %4")
                              .arg(c.before.width())
                              .arg(c.before.height())
                              .arg(c.width)
                              .arg(c.height);
    SCOPED_TRACE(trace.toStdString());
    ResizeWith(QString::number(c.before.width()), QString::number(c.before.height()));
    ASSERT_EQ(ClientSize(), c.before);
    for (const auto& [x, y] : {std::pair{100, 120}, std::pair{200, 90}, std::pair{150, 250}}) {
      PlacePointAt(x, y);
    }
    QApplication::processEvents();
    const QImage before = app->Vtl.Picture().copy();
    const int beeps = services.beeps;
    const int points = store().CurrentPoint;

    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &unlimited), 0);
    const rlimit tight{AddressSpaceInUse() + (rlim_t{256} << 20), unlimited.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    ResizeWith(c.width, c.height);
    QApplication::processEvents();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &unlimited), 0);

    EXPECT_EQ(ClientSize(), c.before);
    EXPECT_TRUE(app->Vtl.HasPictureForItsSize());
    EXPECT_EQ(services.beeps, beeps + 1);
    EXPECT_TRUE(hiddenByButton);
    EXPECT_EQ(store().CurrentPoint, points);
    EXPECT_TRUE(app->Vtl.Picture() == before) << "the picture changed";
  }
}
#endif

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

// The same dialog on a real X server with a window manager, where a window can be taken off the
// screen: run by the test "ResizeOnX11" under Xvfb and openbox, skipped anywhere else.
class ResizeOnX11 : public ResizeDesignTest {
 protected:
  void SetUp() override {
    if (!OnRealXServer()) GTEST_SKIP() << kNeedsRealXServer;
    ResizeDesignTest::SetUp();
    app->Vtl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->Vtl));
  }

  // On the screen: mapped and shown, with the window manager's frame around it.
  bool OnTheScreen() const {
    const QWindow* window = app->Vtl.windowHandle();
    return window && window->isExposed() && !app->Vtl.testAttribute(Qt::WA_OutsideWSRange) &&
           !window->frameMargins().isNull();
  }
};

TEST_F(ResizeOnX11, TheWindowStaysOnTheScreenAndSizesItCannotHoldAreRefused) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return OnTheScreen(); }, 5000))
      << "no frame from the window manager";
  struct Case {
    const char *width, *height;
    QSize result;  // empty: refused
  };
  const Case cases[] = {
      {"0", "300", {1, 300}}, {"abc", "300", {1, 300}}, {"387", "0", {387, 1}},
      {"40000", "300", {}},   {"20000", "20000", {}},   {"300", "40000", {}},
  };
  for (const Case& c : cases) {
    ResizeWith("300", "320");
    ASSERT_TRUE(QTest::qWaitFor([&] { return OnTheScreen() && ClientSize() == QSize(300, 320); }));
    const int beeps = services.beeps;
    ResizeWith(c.width, c.height);
    const QSize expected = c.result.isEmpty() ? QSize(300, 320) : c.result;
    // The window system answers in its own time: the window must be back on the screen at the
    // size expected, and stay there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnTheScreen() && ClientSize() == expected; }, 3000))
        << c.width << " by " << c.height << ": " << ClientSize().width() << " by "
        << ClientSize().height() << (OnTheScreen() ? "" : ", off the screen");
    QTest::qWait(100);
    EXPECT_TRUE(OnTheScreen()) << c.width << " by " << c.height;
    EXPECT_EQ(services.beeps, beeps + (c.result.isEmpty() ? 1 : 0))
        << c.width << " by " << c.height;
  }
}

}  // namespace
}  // namespace vortalis
