// Starting on a name whose file only the system can find as named: through a link to a folder
// and back up, or spelt in an older encoding than UTF-8. The file the name leads to is the one
// read, and the one a save at the end writes; no other file is touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "core/io/WholeFile.h"
#include "files/DesignFile.h"
#include "tests/files/FileCommandsFixture.h"

namespace vortalis {
namespace {

std::string Bytes(const std::string& path) {
  std::string text;
  return ReadWholeFile(path, text) ? text : "(none)";
}

class CommandLineFileTest : public FileCommandsFixture {
 protected:
  // Byte for byte, for names Qt's strings cannot hold.
  static void WriteBytes(const std::string& path, int points) {
    std::string text(" ");
    text += std::to_string(points);
    text += "  0 \r\n";
    for (int i = 1; i <= points; ++i) {
      text += ' ';
      text += std::to_string(40 * i);
      text += " -25  8  255  0 -1 \r\n";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
  }
  static int HeaderCountOf(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return -1;
    int count = -1;
    if (std::fscanf(file, "%d", &count) != 1) count = -1;
    std::fclose(file);
    return count;
  }
  // Adds a point and ends the program, answering Yes to the save question.
  void DrawAndSaveAtExit() {
    Draw(1);
    services.messageAnswers.push_back(MessageAnswer::Yes);
    app->Vtl.close();
    ASSERT_TRUE(services.dialogs.empty()) << "the save asked for a name";
  }
};

TEST_F(CommandLineFileTest, ANameThroughALinkToAFolderAndBackUp) {
  const std::string meant = WriteDesign("real/rose.vtl", 5);
  const std::string other =
      WriteDesign("rose.vtl", 2);  // where the same text without "link/.." leads
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("real/inner"))));
  ASSERT_TRUE(QFile::link(QString::fromStdString(Path("real/inner")),
                          QString::fromStdString(Path("link"))));
  for (const char* typed : {"link/../rose.vtl", "link/../rose"}) {
    SCOPED_TRACE(typed);
    services = ScriptedServices();
    ASSERT_EQ(HeaderCountOf(Path("link/../rose.vtl")), 5) << "the system's own reading";
    Start(Path(typed));
    EXPECT_EQ(store().CurrentPoint, 5) << "opened " << store().LoadPath;
    DrawAndSaveAtExit();
    EXPECT_EQ(HeaderCount(meant), 6) << "saved to " << store().SavePath;
    EXPECT_EQ(HeaderCount(other), 2) << "a file never named was written";
    WriteDesign("real/rose.vtl", 5);
  }
}

TEST_F(CommandLineFileTest, ANameInAnOlderEncoding) {
  const std::string folder = dir.path().toStdString();
  const std::string named = folder + "/caf\xe9.vtl";  // Latin-1
  WriteBytes(named, 3);
  for (const std::string& typed : {named, folder + "/caf\xe9"}) {
    SCOPED_TRACE(typed);
    services = ScriptedServices();
    Start(typed);
    EXPECT_TRUE(services.messages.empty()) << services.messages.front().title;
    EXPECT_EQ(store().CurrentPoint, 3);
    EXPECT_EQ(store().LoadPath, named);
    DrawAndSaveAtExit();
    EXPECT_EQ(HeaderCountOf(named), 4);
    WriteBytes(named, 3);
  }
  std::remove(named.c_str());  // the scratch folder cannot remove a name Qt cannot spell
}

// A design opened from the command line (as a file manager opens it) has a file but no title
// yet: the Save and Save BMP dialogs offer that file's own name, never "(untitled)", so two
// designs opened that way and saved as offered never share one file.
TEST_F(CommandLineFileTest, TheDialogsOfferTheNameOfTheFileOpened) {
  const std::string rose = WriteDesign("Designs/rose.vtl", 2);
  Start(rose);
  Draw(1);
  Click(app->Status.Save);  // cancelled: only the offers are looked at
  Click(app->Status.SaveBitMap);
  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_EQ(services.dialogs[0].fileName, rose);
  EXPECT_EQ(
      QFileInfo(QString::fromStdString(services.dialogs[1].fileName)).fileName().toStdString(),
      "rose.bmp");

  // Saved as offered, the opened file is written, and the question still names no title.
  services.dialogAnswers.push_back(Chosen(rose));
  Click(app->Status.Save);
  EXPECT_EQ(HeaderCount(rose), 3);
}

// Two copies of the program on one file, or an editor: what another program saved since this
// copy opened or saved the file is not replaced unasked. No keeps it and the program open.
TEST_F(CommandLineFileTest, ASaveAsksBeforeReplacingWhatAnotherProgramSaved) {
  const std::string rose = WriteDesign("rose.vtl", 2);
  Start(rose);
  Draw(1);
  std::string reason;
  ASSERT_TRUE(SaveWholeFile(rose, " 6  0 \r\n" + std::string(6, ' ') + "\r\n", reason));
  const std::string others = Bytes(rose);

  services.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
  EXPECT_FALSE(app->Vtl.close()) << "Exit went on with its save refused";
  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages[1].text, kChangedElsewhereQuestion);
  EXPECT_EQ(services.messages[1].detail, rose);
  EXPECT_EQ(Bytes(rose), others);
  EXPECT_TRUE(store().Modified);

  // Yes replaces it; the file this copy wrote is then its own again, and asks nothing more.
  services.messages.clear();
  services.messageAnswers = {MessageAnswer::Yes};
  services.dialogAnswers.push_back(Chosen(rose));
  Click(app->Status.Save);
  EXPECT_EQ(HeaderCount(rose), 3);
  Draw(1);
  services.dialogAnswers.push_back(Chosen(rose));
  Click(app->Status.Save);
  EXPECT_EQ(HeaderCount(rose), 4);
  EXPECT_EQ(services.messages.size(), 1u);
}

// Another program may rewrite the file where it is, to the same length: only the time of its last
// change tells, to the second or within one, and that is enough to ask.
class SameLengthRewrite : public CommandLineFileTest, public ::testing::WithParamInterface<long> {};

TEST_P(SameLengthRewrite, IsAskedAboutToo) {
  const long nanoseconds = GetParam();  // 0: a second later
  {
    const std::string rose = WriteDesign("rose.vtl", 2);
    Start(rose);
    Draw(1);
    struct stat before {};
    ASSERT_EQ(::stat(rose.c_str(), &before), 0);
    {
      // The same bytes but one, written over the old ones in the same file.
      std::string text = Bytes(rose);
      text[text.find('8')] = '9';
      QFile file(QString::fromStdString(rose));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())),
                static_cast<qint64>(text.size()));
    }
    timespec times[2] = {before.st_atim, before.st_mtim};
    if (nanoseconds == 0) {
      times[1].tv_sec += 1;
    } else {
      times[1].tv_nsec = (times[1].tv_nsec + nanoseconds) % 1000000000L;
    }
    ASSERT_EQ(::utimensat(AT_FDCWD, rose.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(rose.c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);
    const std::string others = Bytes(rose);

    services.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_FALSE(app->Vtl.close()) << "Exit went on with its save refused";
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].text, kChangedElsewhereQuestion);
    EXPECT_EQ(Bytes(rose), others) << "the other program's work is kept";
  }
}

INSTANTIATE_TEST_SUITE_P(ChangeTimes, SameLengthRewrite, ::testing::Values(0L, 1000L));

// The same file however it is named: opened by a relative name, saved through the dialog, which
// gives the whole path.
TEST_F(CommandLineFileTest, TheQuestionComesWhateverTheNameTheFileIsSavedUnder) {
  const std::string rose = WriteDesign("rose.vtl", 2);
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  Start("rose.vtl");
  QDir::setCurrent(before);
  ASSERT_EQ(store().CurrentPoint, 2);
  Draw(1);
  std::string reason;
  ASSERT_TRUE(SaveWholeFile(rose, " 6  0 \r\n" + std::string(6, ' ') + "\r\n", reason));
  const std::string others = Bytes(rose);

  services.messageAnswers = {MessageAnswer::No};
  services.dialogAnswers.push_back(Chosen(rose));
  Click(app->Status.Save);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kChangedElsewhereQuestion);
  EXPECT_EQ(Bytes(rose), others);
}

// Started in its folder on a bare name, while that folder is removed and made again (a restore,
// a sync): Exit's save still reaches the file of that name there, after the question about a
// file changed since; and changes kept for recovery belong to that file, never to one of the
// same name in the folder a later start runs in.
TEST_F(CommandLineFileTest, ABareNameKeepsLeadingToItsFolderWhenTheFolderIsMadeAgain) {
  for (const bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "after a crash" : "at Exit");
    services = ScriptedServices();
    const QString folder = dir.filePath("designs");
    QDir(folder).removeRecursively();
    const std::string design = WriteDesign("designs/rose.vtl", 2);
    const std::string elsewhere = WriteDesign("elsewhere/rose.vtl", 6);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    Start("rose.vtl");
    ASSERT_EQ(store().CurrentPoint, 2);
    Draw(1);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    WriteDesign("designs/rose.vtl", 2);
    Draw(1);
    if (crash) {
      // Then a start in another folder takes the changes back and saves them at Exit.
      app.reset();
      services = ScriptedServices();
      ASSERT_TRUE(QDir::setCurrent(dir.filePath("elsewhere")));
      services.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
      Start();
      EXPECT_EQ(store().CurrentPoint, 4);
    } else {
      services.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    }
    const bool closed = app->Vtl.close();
    QDir::setCurrent(before);
    EXPECT_TRUE(closed);
    EXPECT_EQ(HeaderCount(design), 4);
    EXPECT_EQ(HeaderCount(elsewhere), 6) << "another folder's rose.vtl was written";
  }
}

}  // namespace
}  // namespace vortalis
