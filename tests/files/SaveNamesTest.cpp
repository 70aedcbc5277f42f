// The names the Save and Save BMP dialogs offer and accept: File1 for a design never named, the
// refusal of another extension, the title form of what was chosen, and the file kept exactly as
// chosen, folder and letter case included.
#include <gtest/gtest.h>

#include <vector>

#include "files/FileErrors.h"
#include "tests/files/FileCommandsFixture.h"

namespace vortalis {
namespace {

struct SaveNameCase {
  const char* label;
  std::vector<std::string> typed;        // names chosen one after another, in the scratch folder
  std::vector<std::string> laterOffers;  // what the dialog offers after each refusal
  std::string savePath;                  // the file written
  std::string saveTitle;
};

// Test output names the case rather than dumping its bytes.
std::ostream& operator<<(std::ostream& out, const SaveNameCase& c) {
  return out << c.label;
}

const SaveNameCase kSaveNames[] = {
    {"NoExtensionGetsVtl", {"rose"}, {}, "rose.vtl", "Rose"},
    {"OneLetterTitle", {"A.VTL"}, {}, "A.VTL", "a"},
    {"FolderAndCaseKept", {"Designs/ROSE.VTL"}, {}, "Designs/ROSE.VTL", "Rose"},
    {"DotInFolderOnly", {"old.v2/star"}, {}, "old.v2/star.vtl", "Star"},
    {"OtherExtensionRefused", {"rose.txt", "Rose.vtl"}, {"Rose.vtl"}, "Rose.vtl", "Rose"},
    {"RefusedUntilRight",
     {"Sun.vtl.bak", "sun.TXT", "Sun.vtl"},
     {"Sun.vtl", "Sun.vtl"},
     "Sun.vtl",
     "Sun"},
};

class SaveNamesTest : public FileCommandsFixture,
                      public ::testing::WithParamInterface<SaveNameCase> {};

TEST_P(SaveNamesTest, SavesToTheChosenFileUnderItsTitle) {
  const SaveNameCase& c = GetParam();
  for (const std::string& name : c.typed) {
    QDir().mkpath(QFileInfo(QString::fromStdString(Path(name))).absolutePath());
    services.dialogAnswers.push_back(Chosen(Path(name)));
  }
  Start();
  Draw(2);
  Click(app->Status.Save);

  ASSERT_EQ(services.dialogs.size(), c.typed.size());
  const FileDialogRequest& first = services.dialogs[0];
  EXPECT_EQ(first.fileName, "File1.vtl");
  ExpectDialog(first, FileDialogKind::Save, "Save Vortalis File", "Vortalis files (*.vtl)|*.vtl",
               ".VTL");
  for (std::size_t i = 0; i < c.laterOffers.size(); ++i) {
    EXPECT_EQ(services.dialogs[i + 1].fileName, Path(c.laterOffers[i])) << i;
  }

  const std::size_t refusals = c.typed.size() - 1;
  ASSERT_EQ(services.messages.size(), refusals);
  for (const RecordedMessage& message : services.messages) {
    EXPECT_EQ(message.text, kFileErrorText);
    EXPECT_EQ(message.title, "Vortalis Save Vortalis File");
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
  }
  EXPECT_EQ(services.beeps, static_cast<int>(refusals));

  EXPECT_EQ(store().SavePath, Path(c.savePath));
  EXPECT_EQ(store().SaveTitle, c.saveTitle);
  EXPECT_EQ(app->Vtl.windowTitle().toStdString(), "Vortalian Design: " + c.saveTitle);
  EXPECT_EQ(HeaderCount(Path(c.savePath)), 2);
  EXPECT_FALSE(store().Modified);
}

INSTANTIATE_TEST_SUITE_P(Names, SaveNamesTest, ::testing::ValuesIn(kSaveNames),
                         [](const auto& info) { return std::string(info.param.label); });

using SaveDialogTest = FileCommandsFixture;

TEST_F(SaveDialogTest, CancelLeavesTheDesignUnsavedAndTheNextQuestionNamesFile1) {
  Start();
  Draw(2);
  Click(app->Status.Save);  // no scripted answer: cancelled

  EXPECT_EQ(services.beeps, 1);
  EXPECT_EQ(store().SavePath, kUntitled);
  EXPECT_EQ(store().SaveTitle, "File1");
  EXPECT_EQ(store().LoadPath, kUntitled);
  EXPECT_EQ(store().DesignTitle, kUntitled);
  EXPECT_TRUE(store().Modified);

  services.messageAnswers.push_back(MessageAnswer::Cancel);
  Click(app->Status.ClearIt);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Do you want to save this version of the file File1?");
  EXPECT_EQ(store().CurrentPoint, 2);
}

// A name refused and then the dialog cancelled: the design is still saved where it was, and the
// question names that file, which its Yes writes.
TEST_F(SaveDialogTest, AfterARefusedNameAndCancelTheQuestionNamesTheFileItsYesWrites) {
  const std::string star = WriteDesign("star.vtl", 2);
  services.dialogAnswers.push_back(Chosen(star));
  services.dialogAnswers.push_back(Chosen(Path("rose.txt")));  // refused, then cancelled
  services.messageAnswers.push_back(MessageAnswer::Ok);        // the refusal
  services.messageAnswers.push_back(MessageAnswer::Yes);       // the save question
  Start();
  Click(app->Status.LoadIt);
  Draw(1);
  Click(app->Status.Save);
  Click(app->Status.ClearIt);

  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages[1].text, "Do you want to save this version of the file Star?");
  EXPECT_EQ(HeaderCount(star), 3);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("Rose.vtl"))));
}

TEST_F(SaveDialogTest, EverySaveAsksAgainOfferingTheFileSavedLast) {
  QDir().mkpath(QString::fromStdString(Path("Designs")));
  services.dialogAnswers.push_back(Chosen(Path("Designs/ROSE.VTL")));
  Start();
  Draw(2);
  Click(app->Status.Save);
  Draw(1);
  Click(app->Status.Save);  // cancelled

  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_EQ(services.dialogs[1].fileName, Path("Designs/ROSE.VTL"));
  EXPECT_EQ(store().SavePath, Path("Designs/ROSE.VTL"));
  EXPECT_EQ(HeaderCount(Path("Designs/ROSE.VTL")), 2);
  EXPECT_TRUE(store().Modified);
}

struct BitmapOfferCase {
  const char* label;
  const char* designTitle;
  const char* offer;
};

// Test output names the case rather than dumping its bytes.
std::ostream& operator<<(std::ostream& out, const BitmapOfferCase& c) {
  return out << c.label;
}

const BitmapOfferCase kBitmapOffers[] = {
    {"NeverNamed", kUntitled, "File1.bmp"},
    {"TitledRose", "Rose", "rose.bmp"},
    {"EmptyTitle", "", ".bmp"},
};

class BitmapOfferTest : public FileCommandsFixture,
                        public ::testing::WithParamInterface<BitmapOfferCase> {};

TEST_P(BitmapOfferTest, FirstExportOffersTheDesignsTitleInLowerCase) {
  Start();
  store().DesignTitle = GetParam().designTitle;
  Click(app->Status.SaveBitMap);  // cancelled

  ASSERT_EQ(services.dialogs.size(), 1u);
  const FileDialogRequest& request = services.dialogs[0];
  EXPECT_EQ(request.fileName, GetParam().offer);
  // The bitmap first, the PNG image beside it.
  ExpectDialog(request, FileDialogKind::Save, "Save Design as .BMP",
               "Bitmap files (*.bmp)|*.bmp|PNG image (*.png)|*.png", ".BMP");
  EXPECT_EQ(services.beeps, 1);
  EXPECT_EQ(store().BitmapPath, GetParam().offer);
}

INSTANTIATE_TEST_SUITE_P(Titles, BitmapOfferTest, ::testing::ValuesIn(kBitmapOffers),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveDialogTest, LaterExportsOfferTheBitmapChosenLast) {
  QDir().mkpath(QString::fromStdString(Path("Pics")));
  services.dialogAnswers.push_back(Chosen(Path("Pics/Star")));
  Start();
  Click(app->Status.SaveBitMap);
  Click(app->Status.SaveBitMap);  // cancelled

  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_EQ(services.dialogs[1].fileName, Path("Pics/Star.bmp"));
  EXPECT_EQ(store().BitmapPath, Path("Pics/Star.bmp"));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path("Pics/Star.bmp"))));
}

// The picture of one design is not offered for another: after a Load or a Clear the next export
// offers the design now open its own name, in the folder and of the kind chosen last.
TEST_F(SaveDialogTest, ExportsOfAnotherDesignOfferItsOwnNameBesideTheLast) {
  const std::string rose = WriteDesign("rose.vtl", 2);
  const std::string star = WriteDesign("star.vtl", 3);
  QDir().mkpath(QString::fromStdString(Path("Pics")));
  services.dialogAnswers.push_back(Chosen(rose));
  services.dialogAnswers.push_back(Chosen(Path("Pics/rose.png")));
  services.dialogAnswers.push_back(FileDialogResult{});  // cancelled
  services.dialogAnswers.push_back(Chosen(star));
  Start();
  Click(app->Status.LoadIt);
  Click(app->Status.SaveBitMap);
  Click(app->Status.SaveBitMap);  // cancelled: the same design is offered the same file
  Click(app->Status.LoadIt);
  Click(app->Status.SaveBitMap);  // cancelled
  Click(app->Status.ClearIt);
  Click(app->Status.SaveBitMap);  // cancelled

  ASSERT_EQ(services.dialogs.size(), 6u);
  EXPECT_EQ(services.dialogs[2].fileName, Path("Pics/rose.png"));
  EXPECT_EQ(services.dialogs[4].fileName, Path("Pics/star.png"));
  EXPECT_EQ(services.dialogs[5].fileName, Path("Pics/File1.png"));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path("Pics/rose.png"))));
}

}  // namespace
}  // namespace vortalis
