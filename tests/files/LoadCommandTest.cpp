// Load: what its Open dialog offers first, the file it then reads, and the focus moves around
// the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/Startup.h"
#include "app/Wiring.h"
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

TEST_F(LoadCommandTest, NoDesignFileHereOffersThePatternAndCancelEmptiesTheTitle) {
  WriteDesign("notes.txt", 1);
  Start();
  Draw(2);
  Click(app->Status.LoadIt);

  ASSERT_EQ(services.dialogs.size(), 1u);
  // No file named ".vtl" is there to offer.
  EXPECT_EQ(services.dialogs[0].fileName, "*.vtl");
  EXPECT_EQ(services.beeps, 1);
  EXPECT_EQ(store().DesignTitle, "");
  EXPECT_EQ(store().CurrentPoint, 2);
  EXPECT_TRUE(store().Modified);
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(LoadCommandTest, TheOfferIsAFileThatIsThereInItsOwnFolderAndCaseOrThePattern) {
  const std::string rose = WriteDesign("designs/rose.vtl", 3);
  services.dialogAnswers.push_back(Chosen(rose));
  Start();
  Click(app->Status.LoadIt);
  ASSERT_EQ(store().DesignTitle, "Rose");
  Draw(1);
  Click(app->Status.Save);    // cancelled: the names are made again from the title Rose
  Click(app->Status.LoadIt);  // cancelled
  ASSERT_EQ(services.dialogs.size(), 3u);
  EXPECT_EQ(services.dialogs[2].fileName, rose) << "not Rose.vtl, which is not there";

  // An offer in another letter case finds the one file that is there.
  store().LoadDialogPath = Path("designs/ROSE.VTL");
  Click(app->Status.LoadIt);
  ASSERT_EQ(services.dialogs.size(), 4u);
  EXPECT_EQ(services.dialogs[3].fileName, rose);

  // The file gone, its folder's design files are offered.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(rose)));
  Click(app->Status.LoadIt);
  ASSERT_EQ(services.dialogs.size(), 5u);
  EXPECT_EQ(services.dialogs[4].fileName, Path("designs/*.vtl"));
  EXPECT_EQ(store().CurrentPoint, 4) << "nothing was loaded over the design";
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
