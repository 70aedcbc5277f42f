// The real services over Qt, driven as a user would drive them: the message box shows the
// system's reason under its text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "tests/support/AppFixture.h"
#include "ui/QtServices.h"

namespace vortalis {
namespace {

// Runs action on the modal window of type T once it is shown, from the event loop that shows it.
template <typename T>
void WhenShown(std::function<void(T*)> action) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [poll, action] {
    if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
      if (window->isVisible()) {
        action(window);
        return;
      }
    }
    QTimer::singleShot(20, *poll);
  };
  QTimer::singleShot(20, *poll);
}

class QtServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
  }
  QTemporaryDir dir;
};

TEST_F(QtServicesTest, TheMessageShowsTheSystemsReasonUnderItsText) {
  QtServices services;
  QString text, informative, title;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    informative = box->informativeText();
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  const MessageAnswer answer = services.ShowMessage(
      "This file cannot be accessed or created with the name given.", "Vortalis Save Vortalis File",
      MessageButtons::Ok, "/designs/rose.vtl: is read-only");

  EXPECT_EQ(answer, MessageAnswer::Ok);
  EXPECT_EQ(text, "This file cannot be accessed or created with the name given.");
  EXPECT_EQ(informative, "/designs/rose.vtl: is read-only");
  EXPECT_EQ(title, "Vortalis Save Vortalis File");
}

}  // namespace
}  // namespace vortalis
