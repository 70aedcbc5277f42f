// The real services over Qt, driven as a user would drive them: the message box shows the
// system's reason under its text, and an Open dialog takes only a file that is there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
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

// Types a name into a file dialog and presses Enter, as a user would.
void TypeAndEnter(QFileDialog* dialog, const QString& name) {
  QLineEdit* line = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(line, nullptr);
  line->setText(name);
  QTest::keyClick(line, Qt::Key_Return);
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

TEST_F(QtServicesTest, AnOpenDialogTakesOnlyAFileThatIsThere) {
  QFile existing(dir.filePath("rose.vtl"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QtServices services;
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  request.title = "Load Vortalis File";
  request.filter = "Vortalis files (*.vtl)|*.vtl";
  request.defaultExtension = ".VTL";
  request.fileName = dir.filePath("rose.vtl").toStdString();

  bool stayedOpen = false;
  QString warning;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    // A mistyped name: the dialog says so and stays.
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      warning = box->text();
      box->accept();
    });
    TypeAndEnter(dialog, dir.filePath("rsoe"));
    stayedOpen = dialog->isVisible();
    TypeAndEnter(dialog, dir.filePath("rose"));  // the extension is added, and it is there
  });
  const FileDialogResult result = services.RunFileDialog(request);

  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(warning.isEmpty());
  ASSERT_TRUE(result.accepted);
  EXPECT_EQ(result.fileName, dir.filePath("rose.vtl").toStdString());
  EXPECT_EQ(result.fileTitle, "rose.vtl");
}

TEST_F(QtServicesTest, ASaveDialogTakesANewName) {
  QtServices services;
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = "Save Vortalis File";
  request.filter = "Vortalis files (*.vtl)|*.vtl";
  request.defaultExtension = ".VTL";
  request.fileName = dir.filePath("File1.vtl").toStdString();
  WhenShown<QFileDialog>([&](QFileDialog* dialog) { TypeAndEnter(dialog, dir.filePath("new")); });
  const FileDialogResult result = services.RunFileDialog(request);
  ASSERT_TRUE(result.accepted);
  EXPECT_EQ(result.fileName, dir.filePath("new.vtl").toStdString());
}

}  // namespace
}  // namespace vortalis
