// Every window of the program on the screen of a netbook at 150 %: 1024 by 600 device pixels,
// 683 by 400 of the program's. Run so by the test list; on a larger screen it holds as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "tests/support/AppFixture.h"
#include "ui/QtServices.h"
#include "ui/ScreenFit.h"

namespace vortalis {
namespace {

// The window's own area, and the title bar the window manager puts above it, on its screen.
void ExpectOnScreen(const QWidget& window) {
  const QRect screen = window.screen()->availableGeometry();
  const QRect place = window.geometry();
  EXPECT_TRUE(screen.contains(place.adjusted(0, -10, 0, 0)))
      << window.objectName().toStdString() << " at " << place.x() << "," << place.y() << " "
      << place.width() << "x" << place.height() << " on a screen of " << screen.width() << "x"
      << screen.height();
}

class SmallScreenTest : public AppFixture {};

TEST_F(SmallScreenTest, EveryWindowOpensWhereItCanBeReached) {
  Start();
  app->Compost.show();
  for (QWidget* help :
       {static_cast<QWidget*>(&app->HelpForm), static_cast<QWidget*>(&app->AdvHelp),
        static_cast<QWidget*>(&app->CompHelp), static_cast<QWidget*>(&app->ResizeVtl)}) {
    help->show();
  }
  QApplication::processEvents();
  // The drawing window keeps its size, which may be taller than the screen; the rest fit.
  for (const QWidget* window :
       {static_cast<QWidget*>(&app->Colors), static_cast<QWidget*>(&app->Status),
        static_cast<QWidget*>(&app->Compost), static_cast<QWidget*>(&app->HelpForm),
        static_cast<QWidget*>(&app->AdvHelp), static_cast<QWidget*>(&app->CompHelp),
        static_cast<QWidget*>(&app->ResizeVtl), static_cast<QWidget*>(&app->About)}) {
    ExpectOnScreen(*window);
  }
  EXPECT_GE(app->Vtl.geometry().top(), app->Vtl.screen()->availableGeometry().top());
}

TEST(SmallScreen, TheFileDialogFitsTheScreen) {
  EnsureApplication();
  const ScreenFit fit;  // as the program's windows have it
  QtServices services;
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = "Save Bitmap";
  request.filter = "BMP pictures (*.bmp)|*.bmp|PNG pictures (*.png)|*.png";
  request.defaultExtension = ".BMP";
  request.fileName = "/tmp/File1.bmp";
  bool seen = false;
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [&, poll] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      seen = true;
      ExpectOnScreen(*dialog);
      dialog->reject();
      return;
    }
    QTimer::singleShot(20, *poll);
  };
  QTimer::singleShot(20, *poll);
  EXPECT_FALSE(services.RunFileDialog(request).accepted);
  EXPECT_TRUE(seen);
}

// A message box places itself over the window it belongs to; fitting it to the screen must not
// take that place from it.
TEST(SmallScreen, AMessageBoxStaysOverItsWindow) {
  EnsureApplication();
  const ScreenFit fit;
  QWidget window;
  window.setGeometry(150, 60, 300, 300);
  window.show();
  QMessageBox box(QMessageBox::Question, "Vortalis", "Keep it?", QMessageBox::Ok, &window);
  box.show();
  QApplication::processEvents();
  EXPECT_TRUE(window.geometry().contains(box.geometry().center()))
      << box.geometry().x() << "," << box.geometry().y();
  ExpectOnScreen(box);
}

}  // namespace
}  // namespace vortalis
