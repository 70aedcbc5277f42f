// A save that fails, wherever it fails and whichever command tried it: the file error message
// with the system's reason, the old file byte for byte as it was, no name and no caption
// changed, the design still unsaved, and an Exit that stays open.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "core/io/WholeFile.h"
#include "files/FileErrors.h"
#include "tests/files/FileCommandsFixture.h"
#include "tests/support/RestrictedRun.h"

namespace vortalis {
namespace {

// How the save is made to fail. Three of these are set up on disk before the command runs;
// FileSizeLimit leaves the disk alone and is put around the command itself.
enum class Place { MissingFolder, ReadOnlyFile, FileSizeLimit, FullFileSystem };
// The two Exit cases differ in what was opened. With a file opened, Yes alone leads to the save;
// with none, a file dialog must also be answered.
enum class Command { Save, ExitOntoTheOpenedFile, ExitNeverSaved, SaveBmp };

struct PlaceCase {
  const char* label;
  Place place;
  const char* reason;  // the system's words in the message's detail
};

struct CommandCase {
  const char* label;
  Command command;
  const char* title;
};

// A file that cannot be read gives a fixed text, so a target missing both before and after the
// command compares as unchanged.
std::string Bytes(const std::string& path) {
  std::string text;
  return ReadWholeFile(path, text) ? text : "(none)";
}

// Fills a file system until nothing more fits.
void Fill(const QString& folder) {
  // Unbuffered, so that each write reports what the file system took and not what Qt's buffer
  // took.
  QFile filler(folder + "/filler");
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size()) {
  }
  // A whole block no longer fits, but part of one may: single bytes use up what is left.
  for (int byte = 0; byte < 4096 && filler.write("x", 1) == 1; ++byte) {
  }
}

// NamesNow fills these by position, and seven of them are strings, so a changed order here would
// still compile and put values under the wrong names.
struct Names {
  std::string loadPath, designTitle, savePath, saveTitle, loadTitle, loadDialogPath, caption;
  bool modified;
  bool operator==(const Names&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Names& n) {
  return out << n.loadPath << " | " << n.designTitle << " | " << n.savePath << " | " << n.saveTitle
             << " | " << n.loadTitle << " | " << n.loadDialogPath << " | " << n.caption << " | "
             << n.modified;
}

class FailedSaveTest : public FileCommandsFixture,
                       public ::testing::WithParamInterface<std::tuple<PlaceCase, CommandCase>> {
 protected:
  // The unmount has to come before dir is destroyed, since a folder with a file system mounted on
  // it cannot be removed. MNT_DETACH lets it go even while something there is still open.
  void TearDown() override {
    FileCommandsFixture::TearDown();
    if (!mounted_.isEmpty()) ::umount2(mounted_.toLocal8Bit().constData(), MNT_DETACH);
  }

  Names NamesNow() {
    const DesignStore& s = store();
    return {s.LoadPath,
            s.DesignTitle,
            s.SavePath,
            s.SaveTitle,
            s.LoadTitle,
            s.LoadDialogPath,
            app->Vtl.windowTitle().toStdString(),
            s.Modified};
  }

  QString mounted_;
};

TEST_P(FailedSaveTest, IsToldWithTheReasonAndChangesNothing) {
  const auto& [where, what] = GetParam();
  const QString folder = dir.filePath("designs");
  ASSERT_TRUE(QDir().mkpath(folder));
  // Mounted before any file is written, because a mount hides what the folder already held.
  if (where.place == Place::FullFileSystem) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can mount a small file system";
    if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0) {
      GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    }
    // Set only once the mount has worked, so TearDown unmounts nothing else.
    mounted_ = folder;
  }
  // Two points make 56 bytes: a header of 8 and two lines of 24. The size limit of 100 therefore
  // needs the points drawn later.
  const std::string design = WriteDesign("designs/rose.vtl", 2);
  const std::string target = what.command == Command::SaveBmp ? Path("designs/pic.bmp") : design;
  if (what.command == Command::SaveBmp) {
    QFile picture(QString::fromStdString(target));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("an earlier picture");
  }

  if (what.command == Command::ExitNeverSaved) {
    Start();
  } else {
    Start(design);
  }
  Draw(4);  // far more than the 100 bytes of the size limit
  ASSERT_TRUE(store().Modified);

  // Done after Start, so that the design still opens normally and only the save meets the trouble.
  switch (where.place) {
    case Place::MissingFolder:
      ASSERT_TRUE(QDir(folder).removeRecursively());
      break;
    case Place::ReadOnlyFile:
      ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(target),
                                        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
      break;
    case Place::FullFileSystem:
      Fill(folder);
      break;
    case Place::FileSizeLimit:
      break;
  }
  // Taken after the trouble is made, so the filler file or the removed folder counts as the state
  // to keep.
  const std::string oldBytes = Bytes(target);
  const QStringList oldFiles = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);
  const Names before = NamesNow();
  services.messages.clear();
  services.beeps = 0;

  bool closed = false;
  switch (what.command) {
    case Command::Save:
    case Command::SaveBmp:
      services.dialogAnswers = {Chosen(target)};
      break;
    case Command::ExitOntoTheOpenedFile:
      services.messageAnswers = {MessageAnswer::Yes};
      break;
    case Command::ExitNeverSaved:
      services.messageAnswers = {MessageAnswer::Yes};
      services.dialogAnswers = {Chosen(target)};
      break;
  }
  const auto run = [&] {
    if (what.command == Command::Save) Click(app->Status.Save);
    if (what.command == Command::SaveBmp) Click(app->Status.SaveBitMap);
    if (what.command == Command::ExitOntoTheOpenedFile || what.command == Command::ExitNeverSaved) {
      // Stays false for Save and Save BMP, which never try to close; the check on it tells
      // something only for Exit.
      closed = app->Vtl.close();
    }
  };
  // The limit covers the command alone, as the set-up writes files too.
  if (where.place == Place::FileSizeLimit) {
    WithFileSizeLimit(100, run);
  } else {
    run();
  }

  // Exit's question is a message as well, so the errors are picked out by their text before being
  // counted.
  std::vector<RecordedMessage> errors;
  for (const RecordedMessage& m : services.messages) {
    if (m.text == kFileErrorText) errors.push_back(m);
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].title, what.title);
  EXPECT_EQ(errors[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(errors[0].detail, target + ": " + where.reason);
  EXPECT_GE(services.beeps, 1);

  // Modified is among the compared values and was true before, so this also shows that the design
  // still counts as unsaved.
  EXPECT_EQ(NamesNow(), before);
  EXPECT_EQ(Bytes(target), oldBytes);
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), oldFiles)
      << "nothing new in the folder, no temporary file either";
  EXPECT_FALSE(closed);
  EXPECT_TRUE(app->Vtl.isVisible());
}

// All but "is read-only" are the C library's texts for ENOENT, EFBIG and ENOSPC, and must match
// them to the letter.
const PlaceCase kPlaces[] = {
    {"MissingFolder", Place::MissingFolder, "No such file or directory"},
    {"ReadOnlyFile", Place::ReadOnlyFile, "is read-only"},
    {"FileSizeLimit", Place::FileSizeLimit, "File too large"},
    {"FullFileSystem", Place::FullFileSystem, "No space left on device"},
};

const CommandCase kCommands[] = {
    {"Save", Command::Save, "Vortalis Save Vortalis File"},
    {"ExitYesOntoTheOpenedFile", Command::ExitOntoTheOpenedFile, "Vortalis Save Vortalis File"},
    {"ExitYesNeverSaved", Command::ExitNeverSaved, "Vortalis Save Vortalis File"},
    {"SaveBmp", Command::SaveBmp, "Vortalis Save Bitmap File"},
};

// Four places by four commands give 16 tests.
INSTANTIATE_TEST_SUITE_P(Cases, FailedSaveTest,
                         ::testing::Combine(::testing::ValuesIn(kPlaces),
                                            ::testing::ValuesIn(kCommands)),
                         [](const auto& info) {
                           // Joined labels, such as ReadOnlyFileSaveBmp, must be unique and hold
                           // only characters GoogleTest accepts in a name, so no spaces.
                           return std::string(std::get<0>(info.param).label) +
                                  std::get<1>(info.param).label;
                         });

}  // namespace
}  // namespace vortalis
