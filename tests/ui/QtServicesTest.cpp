// The real services over Qt, driven as a user would drive them: the message box shows the
// system's reason under its text, an Open dialog takes only a file that is there, and the file
// dialogs keep nothing between runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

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

// The dialog lists its folder in the background, and selects the offered file once it is listed,
// which would overwrite a name typed before; so the test waits for that, as a user's eyes do.
void WaitUntilListed(QFileDialog* dialog, const QString& file) {
  auto* model = dialog->findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  for (int waited = 0; waited < 10000 && !model->index(file).isValid(); waited += 10) {
    QTest::qWait(10);
  }
  ASSERT_TRUE(model->index(file).isValid()) << file.toStdString() << " is never listed";
  QTest::qWait(50);
}

// Types a name into a file dialog and presses Enter, as a user would.
void TypeAndEnter(QFileDialog* dialog, const QString& name) {
  QLineEdit* line = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(line, nullptr);
  line->setText(name);
  QTest::keyClick(line, Qt::Key_Return);
}

// A dialog set up as the program's design dialogs are, offering `offer`.
FileDialogRequest DesignDialog(FileDialogKind kind, const QString& offer) {
  FileDialogRequest request;
  request.kind = kind;
  request.title = kind == FileDialogKind::Open ? "Load Vortalis File" : "Save Vortalis File";
  request.filter = "Vortalis files (*.vtl)|*.vtl";
  request.defaultExtension = ".VTL";
  request.fileName = offer.toStdString();
  return request;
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

// Escape and the close box press no button of a Yes/No box: Cancel, never No, which may throw
// something away; the Cancel button that takes them is never shown.
TEST_F(QtServicesTest, AYesNoBoxClosedWithoutAnAnswerSaysCancel) {
  QtServices services;
  for (const int way : {0, 1, 2}) {
    bool cancelShown = true;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      cancelShown =
          box->button(QMessageBox::Cancel) && box->button(QMessageBox::Cancel)->isVisible();
      if (way == 0) QTest::keyClick(box, Qt::Key_Escape);
      if (way == 1) box->close();
      if (way == 2) box->button(QMessageBox::No)->click();
    });
    const MessageAnswer answer =
        services.ShowMessage("Recover?", "Vortalis", MessageButtons::YesNo);
    EXPECT_EQ(answer, way == 2 ? MessageAnswer::No : MessageAnswer::Cancel) << "way " << way;
    EXPECT_FALSE(cancelShown);
  }
}

// Each button of a real box gives its own answer: a Yes taken for a No would throw the design
// away where the user asked to save it.
TEST_F(QtServicesTest, EachButtonOfAQuestionGivesItsOwnAnswer) {
  QtServices services;
  const struct {
    MessageButtons buttons;
    QMessageBox::StandardButton pressed;
    MessageAnswer expected;
  } cases[] = {
      {MessageButtons::YesNoCancel, QMessageBox::Yes, MessageAnswer::Yes},
      {MessageButtons::YesNoCancel, QMessageBox::No, MessageAnswer::No},
      {MessageButtons::YesNoCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
      {MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
      {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pressed));
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      ASSERT_NE(box->button(c.pressed), nullptr);
      box->button(c.pressed)->click();
    });
    EXPECT_EQ(services.ShowMessage("Save?", "Vortalis: Exit", c.buttons), c.expected);
  }
}

// A window minimised is still shown, and still modal: the caller waits on until it is hidden.
TEST_F(QtServicesTest, AModalWindowIsWaitedForUntilItIsHiddenNotMinimised) {
  QtServices services;
  QWidget window;
  window.resize(200, 100);
  bool minimised = false, hidden = false;
  QTimer::singleShot(0, &window, [&] {
    window.showMinimized();
    minimised = true;
  });
  QTimer::singleShot(300, &window, [&] {
    hidden = true;
    window.hide();
  });
  services.ShowModal(window);
  EXPECT_TRUE(minimised);
  EXPECT_TRUE(hidden) << "the caller went on while the window was still shown";
  EXPECT_FALSE(window.isVisible());
}

TEST_F(QtServicesTest, FileNamesThatLookLikeMarkupAreShownAsTheyAre) {
  QtServices services;
  const QString question = "Do you want to save this version of the file <b>rose<br>?";
  const QString detail = "<a href=\"https://example.com\">/designs/x.vtl</a>: is read-only";
  std::vector<std::string> plain, formatted;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    for (const QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      (label->textFormat() == Qt::PlainText ? plain : formatted)
          .push_back(label->text().toStdString());
    }
    box->button(QMessageBox::Cancel)->click();
  });
  services.ShowMessage(question.toStdString(), "Vortalis: Exit", MessageButtons::YesNoCancel,
                       detail.toStdString());

  EXPECT_EQ(plain, (std::vector<std::string>{question.toStdString(), detail.toStdString()}));
  EXPECT_TRUE(formatted.empty()) << formatted.front();
}

TEST_F(QtServicesTest, AnOpenDialogTakesOnlyAFileThatIsThere) {
  QFile existing(dir.filePath("rose.vtl"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QtServices services;
  const FileDialogRequest request = DesignDialog(FileDialogKind::Open, dir.filePath("rose.vtl"));

  bool stayedOpen = false;
  QString warning;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    WaitUntilListed(dialog, dir.filePath("rose.vtl"));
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
  const FileDialogRequest request = DesignDialog(FileDialogKind::Save, dir.filePath("File1.vtl"));
  WhenShown<QFileDialog>([&](QFileDialog* dialog) { TypeAndEnter(dialog, dir.filePath("new")); });
  const FileDialogResult result = services.RunFileDialog(request);
  ASSERT_TRUE(result.accepted);
  EXPECT_EQ(result.fileName, dir.filePath("new.vtl").toStdString());
}

// A name typed without an extension in the bitmap dialog gets that of the filter the user chose
// in the dialog, and the filter chosen is told back.
struct FilterCase {
  const char* name;
  std::vector<int> picked;  // the filters chosen in the dialog's list, in turn
  const char* typed;
  const char* expectedFile;
  int expectedIndex;
};

class BitmapDialogFilterTest : public QtServicesTest,
                               public ::testing::WithParamInterface<FilterCase> {};

TEST_P(BitmapDialogFilterTest, ANameTypedBareTakesTheChosenFiltersExtension) {
  QtServices services;
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = "Save Design as .BMP";
  request.filter = "Bitmap files (*.bmp)|*.bmp|PNG image (*.png)|*.png";
  request.defaultExtension = ".BMP";
  request.fileName = dir.filePath("file1.bmp").toStdString();
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    // As a user picks from the list with the keys.
    for (const int index : GetParam().picked) {
      types->setFocus();
      while (types->currentIndex() != index) {
        QTest::keyClick(types, index > types->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
      }
    }
    TypeAndEnter(dialog, dir.filePath(GetParam().typed));
  });
  const FileDialogResult result = services.RunFileDialog(request);
  ASSERT_TRUE(result.accepted);
  EXPECT_EQ(result.fileName, dir.filePath(GetParam().expectedFile).toStdString());
  EXPECT_EQ(result.filterIndex, GetParam().expectedIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, BitmapDialogFilterTest,
    ::testing::Values(FilterCase{"Bitmap", {}, "rose", "rose.bmp", 0},
                      FilterCase{"Png", {1}, "rose", "rose.png", 1},
                      FilterCase{"PngThenBitmap", {1, 0}, "rose", "rose.bmp", 0},
                      FilterCase{"PngTypedWithItsOwn", {1}, "rose.png", "rose.png", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The Open dialogs lead to the demo designs: the folders asked for are in the dialog's sidebar,
// after the places it shows anyway.
TEST_F(QtServicesTest, AnOpenDialogShowsThePlacesAskedForInItsSidebar) {
  QtServices services;
  QTemporaryDir examples;
  ASSERT_TRUE(examples.isValid());
  FileDialogRequest request = DesignDialog(FileDialogKind::Open, dir.filePath("*.vtl"));
  request.places = {examples.path().toStdString()};
  QList<QUrl> sidebar;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    sidebar = dialog->sidebarUrls();
    dialog->reject();
  });
  EXPECT_FALSE(services.RunFileDialog(request).accepted);
  ASSERT_FALSE(sidebar.isEmpty());
  EXPECT_EQ(sidebar.back(), QUrl::fromLocalFile(examples.path()));
  EXPECT_GT(sidebar.size(), 1) << "the dialog's own places are kept";
}

// A run of its own, as the program's would be: this test program started again on the child
// test, which shows a file dialog, visits a folder, cancels and ends.
constexpr const char* kChildVariable = "VORTALIS_DIALOG_CHILD";

TEST(QtServicesChild, RunsAFileDialogAndEnds) {
  if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs only as a child";
  EnsureApplication();
  QtServices services;
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  request.fileName = qEnvironmentVariable(kChildVariable).toStdString();
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    dialog->setDirectory(QFileInfo(qEnvironmentVariable(kChildVariable)).path());
    dialog->reject();
  });
  EXPECT_FALSE(services.RunFileDialog(request).accepted);
}

TEST_F(QtServicesTest, TheFileDialogsKeepNothingBetweenRuns) {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  ASSERT_FALSE(config.isEmpty());
  ASSERT_FALSE(runtime.isEmpty());
  const auto entries = [](const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .join(' ')
        .toStdString();
  };

  for (int run = 1; run <= 2; ++run) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildVariable, dir.filePath("rose.vtl"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=QtServicesChild.RunsAFileDialogAndEnds"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray said = child.readAll();
    ASSERT_EQ(child.exitCode(), 0) << said.toStdString();
    ASSERT_TRUE(said.contains("[       OK ] QtServicesChild.RunsAFileDialogAndEnds"))
        << said.toStdString();

    EXPECT_EQ(entries(config), "") << run;
    EXPECT_EQ(entries(QDir::homePath()), "") << run;
    EXPECT_EQ(entries(runtime), "") << "the run's own folder goes with it";
  }
}

}  // namespace
}  // namespace vortalis
