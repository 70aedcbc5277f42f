// Load: what its Open dialog offers first, the file it then reads, and the focus moves around
// the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "files/ExampleFolders.h"
#include "tests/files/FileCommandsFixture.h"

namespace vortalis {
namespace {

// Runs the test in the scratch folder and goes back afterwards.
class LoadCommandTest : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    FileCommandsFixture::TearDown();
  }

 private:
  QString previous_;
};

TEST_F(LoadCommandTest, OffersTheFirstDesignFileHereByItsOwnNameAndReadsIt) {
  WriteDesign("MyRose.vtl", 5);
  WriteDesign("zeta.vtl", 1);
  WriteDesign("Aardvark.txt", 1);
  services.dialogAnswers.push_back(Chosen(Path("MyRose.vtl")));
  Start();
  Click(app->Status.LoadIt);
  Click(app->Status.LoadIt);  // cancelled

  ASSERT_EQ(services.dialogs.size(), 2u);
  const FileDialogRequest& first = services.dialogs[0];
  // Its own name, not the title form "Myrose.vtl", which would be another file here.
  EXPECT_EQ(first.fileName, "MyRose.vtl");
  ExpectDialog(first, FileDialogKind::Open, "Load Vortalis File", "Vortalis files (*.vtl)|*.vtl",
               ".VTL");
  EXPECT_EQ(first.places, ExampleFolders());
  for (const std::string& place : first.places) {
    EXPECT_TRUE(QFileInfo(QString::fromStdString(place)).isDir()) << place;
  }
  // The second Load offers the file read, where it is.
  EXPECT_EQ(services.dialogs[1].fileName, Path("MyRose.vtl"));

  EXPECT_EQ(store().CurrentPoint, 5);
  EXPECT_EQ(store().DesignTitle, "Myrose");
  EXPECT_EQ(store().LoadPath, Path("MyRose.vtl"));
  EXPECT_EQ(store().SavePath, Path("MyRose.vtl"));
  EXPECT_EQ(app->Vtl.windowTitle(), "Vortalian Design: Myrose");
}

TEST_F(LoadCommandTest, NoDesignFileHereOffersABareExtensionAndCancelEmptiesTheTitle) {
  WriteDesign("notes.txt", 1);
  Start();
  Draw(2);
  Click(app->Status.LoadIt);

  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].fileName, ".vtl");
  EXPECT_EQ(services.beeps, 1);
  EXPECT_EQ(store().DesignTitle, "");
  EXPECT_EQ(store().CurrentPoint, 2);
  EXPECT_TRUE(store().Modified);
  EXPECT_TRUE(services.messages.empty());
}

// Notes which window is active while a file dialog runs.
class FocusNotingServices : public ScriptedServices {
 public:
  FileDialogResult RunFileDialog(const FileDialogRequest& request) override {
    const QWidget* active = QApplication::activeWindow();
    activeDuringDialog = active ? active->objectName().toStdString() : "(none)";
    return ScriptedServices::RunFileDialog(request);
  }
  std::string activeDuringDialog;
};

TEST(FileDialogFocus, ColorsHoldsTheFocusDuringTheDialogAndTheWindowBeforeGetsItBack) {
  EnsureApplication();
  FocusNotingServices services;
  App app(services);
  ConnectWindows(app);
  Main(app, "");
  app.Status.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&app.Status));

  QTest::mouseClick(app.Status.Save, Qt::LeftButton);  // cancelled

  EXPECT_EQ(services.activeDuringDialog, "Colors");
  EXPECT_TRUE(QTest::qWaitForWindowActive(&app.Status));
}

}  // namespace
}  // namespace vortalis
