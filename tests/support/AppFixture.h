// A fixture that builds the real application offscreen with scripted services.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "tests/support/ScriptedServices.h"

namespace vortalis {

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the app and runs start-up with this command line. Tests that need other scripted
  // answers during start-up set them on `services` first.
  void Start(const std::string& commandLine = "", DesignReadAhead* readAhead = nullptr);

  // Mouse and keys on the drawing window, positions in pixels.
  void Press(int px, int py, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Drag(int px, int py);
  void Release(int px, int py, Qt::MouseButton button = Qt::LeftButton);
  void PlacePointAt(int px, int py);  // press and release
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(QWidget* control);

  DesignStore& store() { return app->store; }

  ScriptedServices services;
  std::unique_ptr<App> app;
};

// The QApplication every GUI test runs in, made once per test program.
void EnsureApplication();

// On a real X server with a window manager, as tests/support/under-xvfb.sh runs a test program;
// the tests that need one skip anywhere else, saying so.
bool OnRealXServer();
inline constexpr const char* kNeedsRealXServer =
    "needs an X server with a window manager: see tests/support/under-xvfb.sh";

}  // namespace vortalis
