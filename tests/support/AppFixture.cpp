/*
 * Gives a GUI test a freshly built application and feeds it synthetic mouse and key events. SetUp
 * only makes sure that a QApplication exists; a test calls Start before sending input to the
 * drawing window, because those methods reach through `app`, which Start fills and TearDown
 * empties. The QApplication is never deleted here, so later tests in the program reuse it.
 */
#include "tests/support/AppFixture.h"
#include "app/Startup.h"
#include "app/Wiring.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

namespace vortalis {

void EnsureApplication() {
  if (QApplication::instance()) return;
  // QApplication keeps references to argc and argv for its whole life, so they are static.
  static int argc = 1;
  static char name[] = "vortalis-tests";
  static char* argv[] = {name, nullptr};
  // Offscreen, unless run under a real X server on purpose (tests/support/under-xvfb.sh).
  const QByteArray platform = qgetenv("VORTALIS_TEST_PLATFORM");
  // Qt reads this variable while the QApplication is constructed, so it has to be set first.
  qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
  new QApplication(argc, argv);
}

bool OnRealXServer() {
  EnsureApplication();
  return QGuiApplication::platformName() == "xcb";
}

void AppFixture::SetUp() {
  EnsureApplication();
}

void AppFixture::TearDown() {
  app.reset();
}

void AppFixture::Start(const std::string& commandLine, DesignReadAhead* readAhead) {
  app = std::make_unique<App>(services);
  ConnectWindows(*app);
  Main(*app, commandLine, readAhead);
  // Lets events queued during start-up run before the test acts.
  QApplication::processEvents();
}

void AppFixture::Press(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  QTest::mousePress(&app->Vtl, button, modifiers, QPoint(px, py));
}

void AppFixture::Drag(int px, int py) {
  // QTest::mouseMove does not carry the held buttons; send the event itself.
  QMouseEvent move(QEvent::MouseMove, QPointF(px, py), app->Vtl.mapToGlobal(QPointF(px, py)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&app->Vtl, &move);
}

void AppFixture::Release(int px, int py, Qt::MouseButton button) {
  QTest::mouseRelease(&app->Vtl, button, Qt::NoModifier, QPoint(px, py));
}

void AppFixture::PlacePointAt(int px, int py) {
  Press(px, py);
  Release(px, py);
}

void AppFixture::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(&app->Vtl, key, modifiers);
}

void AppFixture::Click(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton);
}

}  // namespace vortalis
