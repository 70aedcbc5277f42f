// The recovery file: what each running copy writes in it after every change, the file's owner
// and lock, a write that fails, its folder made and synced, and which files a later start reads and
// offers back: orphans newest first, damaged ones, ones left by a write cut short, and the file of
// the old place.
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "core/io/FileReplacement.h"
#include "core/io/WholeFile.h"
#include "files/Recovery.h"
#include "files/RecoveryFile.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/DesignSamples.h"
#include "tests/support/FolderSyncs.h"
#include "tests/support/RecoveryFixture.h"
#include "tests/support/RestrictedRun.h"
#include "ui/QtText.h"

namespace vortalis {
namespace {

TEST_F(RecoveryTest, EveryStrokeKeepsTheDesignInTheRecoveryFile) {
  Start();
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  DrawFivePoints();
  ASSERT_EQ(RecoveryFiles().size(), 1);
  const std::string path = app->recovery.file.Path();
  EXPECT_EQ(FirstDifference(*AsSaved(store()), *DesignKeptIn(path)), "");

  Click(app->Status.UndoIt);  // an undo is a change too: the point undone is kept for Redo
  EXPECT_EQ(DesignKeptIn(path)->CurrentPoint, 5);
  RecoveryRecord record;
  ASSERT_TRUE(ReadRecoveryText(Bytes(path), record));
  EXPECT_EQ(record.shownPoints, "4");
  EXPECT_EQ(RecoveryFiles().size(), 1) << "one file of its own, replaced whole";
}

TEST_F(RecoveryTest, TheFileIsTheCopysOwnOnlyItsOwnerMayReadItAndItIsLockedWhileTheCopyRuns) {
  Start();
  DrawFivePoints();
  const std::string path = app->recovery.file.Path();
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Q(path).section('/', 0, -2).toStdString(), RecoveryFolder());

  const int other = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "another copy could take it";
  EXPECT_EQ(errno, EWOULDBLOCK);
  app.reset();  // the copy ends however it ends: the lock goes with it
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
}

// The recovery file cannot be written (a full disk, a size limit): the user hears of it once,
// with where and why, not at every stroke, and again once it failed after working again.
TEST_F(RecoveryTest, AFileThatCannotBeWrittenIsToldOnce) {
  Start();
  auto told = [&] {
    int n = 0;
    for (const auto& m : services.messages) n += m.text == kRecoveryFailingText;
    return n;
  };
  WithFileSizeLimit(100, [&] { DrawFivePoints(); });
  ASSERT_EQ(told(), 1);
  EXPECT_NE(services.messages.back().detail.find(RecoveryFolder()), std::string::npos)
      << services.messages.back().detail;
  EXPECT_NE(services.messages.back().detail.find("File too large"), std::string::npos)
      << services.messages.back().detail;

  PlacePointAt(250, 250);  // written again
  ASSERT_FALSE(RecoveryFiles().isEmpty());
  WithFileSizeLimit(100, [&] { PlacePointAt(300, 260); });
  EXPECT_EQ(told(), 2);

  // Saved, as the message advises: the first change that cannot be kept after it is told too.
  services.dialogAnswers = {Chosen((dir.path() + "/rose.vtl").toStdString())};
  Click(app->Status.Save);
  ASSERT_FALSE(store().Modified);
  WithFileSizeLimit(100, [&] { PlacePointAt(320, 280); });
  ASSERT_TRUE(store().Modified);
  EXPECT_EQ(told(), 3) << "a change after the save is kept nowhere, without a word";
}

// A recovery folder that cannot be made is told by why it cannot be, not as a folder missing.
TEST(LockedFile, AFolderThatCannotBeMadeIsToldWhy) {
  QTemporaryDir state;
  ASSERT_TRUE(state.isValid());
  ASSERT_TRUE(OpenToEveryone(state.path(), Writes::Refused));
  LockedFile file;
  bool replaced = true;
  int error = 0;
  AsUnprivileged([&] {
    replaced = file.Replace((state.path() + "/vortalis").toStdString(), "text");
    error = errno;
  });
  EXPECT_FALSE(replaced);
  EXPECT_EQ(SystemReason(error), SystemReason(EACCES));
}

// A session's first recovery file keeps its name through a crash: its folder is synced once the
// name is there, so that the work it holds is not lost with the folder's last change.
TEST(LockedFile, TheFirstRecoveryFileIsSyncedIntoItsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const FolderSyncs syncs({});
  LockedFile file;
  ASSERT_TRUE(file.Replace(dir.filePath("state/vortalis").toStdString(), "first"));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(file.Path(), text));
  EXPECT_EQ(text, "first");
  EXPECT_TRUE(syncs.SyncedHolding(file.Path()));
}

TEST_F(RecoveryTest, SeveralOrphansAreOfferedNewestFirstUntilOneIsTaken) {
  const std::string older = PlantOrphan("", 2);
  const std::string newer = PlantOrphan("", 3);
  const std::string oldest = PlantOrphan("", 4);
  AgeFile(older, 200);
  AgeFile(newer, 100);
  AgeFile(oldest, 300);

  services.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};
  Start();
  EXPECT_EQ(RecoveryQuestions(services), 2);
  EXPECT_EQ(store().CurrentPoint, 2) << "the second newest, after No to the newest";
  EXPECT_FALSE(QFile::exists(Q(newer))) << "No removes it";
  EXPECT_EQ(app->recovery.file.Path(), older) << "Yes makes it this copy's own";
  EXPECT_TRUE(QFile::exists(Q(oldest))) << "the rest stay for a later start";
  EXPECT_EQ(RecoveryFiles().size(), 2);
}

TEST_F(RecoveryTest, ADamagedRecoveryFileIsNotOfferedAndStaysWhereItIs) {
  QDir().mkpath(Q(RecoveryFolder()));
  const std::string damaged = RecoveryFolder() + "/recovery-damaged";
  QFile file(Q(damaged));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Vortalis recovery\nProtects=\n\n 3             0 \r\n 1 ");
  file.close();

  Start();
  EXPECT_EQ(RecoveryQuestions(services), 0);
  EXPECT_TRUE(QFile::exists(Q(damaged)));
}

// What a write cut short leaves: a temporary file nobody holds. Start-up removes those dated a
// minute or more away from now, before or after (the clock may have gone back), and leaves one
// just made, which a copy starting at the same moment may still be writing.
TEST_F(RecoveryTest, TemporaryFilesLeftByAWriteCutShortAreRemoved) {
  QDir().mkpath(Q(RecoveryFolder()));
  const auto plant = [](const char* name, int secondsAgo) {
    const std::string path = RecoveryFolder() + "/" + name;
    QFile file(Q(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Vortalis recovery\n");
    file.close();
    AgeFile(path, secondsAgo);
    return path;
  };
  const std::string past = plant(".vortalis-past01", 3600);
  const std::string ahead = plant(".vortalis-ahead1", -3600);
  const std::string fresh = plant(".vortalis-fresh1", 0);
  Start();
  EXPECT_FALSE(QFile::exists(Q(past)));
  EXPECT_FALSE(QFile::exists(Q(ahead))) << "one dated ahead of the clock stays until then";
  EXPECT_TRUE(QFile::exists(Q(fresh)));
}

// Names run on beyond any a copy writes (a damaged or planted file): not offered, as a question
// naming megabytes would take minutes to lay out.
TEST_F(RecoveryTest, ARecoveryFileWhoseNamesNeverEndIsNotOffered) {
  QDir().mkpath(Q(RecoveryFolder()));
  const std::string damaged = RecoveryFolder() + "/recovery-longname";
  QFile file(Q(damaged));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Vortalis recovery\nProtects=/tmp/" + QByteArray(100 * 1024, 'a') + "\n\n" +
             QByteArray::fromStdString(DesignOf(2)));
  file.close();

  Start();
  EXPECT_EQ(RecoveryQuestions(services), 0);
  EXPECT_TRUE(QFile::exists(Q(damaged)));
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers reserve terabytes of address space
// Each recovery file may be as large as a design file; start-up holds one of them at a time, so
// any number of them fit in memory.
TEST_F(RecoveryTest, ManyLargeRecoveryFilesAreReadOneAtATime) {
  constexpr int kFiles = 20;
  for (int i = 0; i < kFiles; ++i) {
    const std::string path = PlantOrphan("", 1 + i % 3);
    ASSERT_EQ(::truncate(path.c_str(), off_t{63} << 20), 0);  // NULs after the design, sparse
  }
  services.messageAnswers.assign(kFiles, MessageAnswer::No);
  ASSERT_FALSE(RanOutOfMemory(rlim_t{1} << 30, [this] { Start(); }))
      << "start-up ran out of memory, as it would at every start";
  EXPECT_EQ(RecoveryQuestions(services), kFiles);
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}
#endif

// The file of the one place every copy once shared: offered once like any orphan, then gone.
struct OldPlaceCase {
  const char* label;
  MessageAnswer answer;
  int pointsAfter;
};

class OldPlaceTest : public RecoveryTest, public ::testing::WithParamInterface<OldPlaceCase> {};

TEST_P(OldPlaceTest, TheOldRecoveryFileIsOfferedOnceThenRemoved) {
  const std::string old = OldRecoveryFilePath();
  ASSERT_TRUE(QDir().mkpath(Q(old).section('/', 0, -2)));
  QFile file(Q(old));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(DesignOf(4)));
  file.close();

  services.messageAnswers = {GetParam().answer};
  Start();
  EXPECT_EQ(RecoveryQuestions(services), 1);
  EXPECT_EQ(store().CurrentPoint, GetParam().pointsAfter);
  EXPECT_FALSE(QFile::exists(Q(old)));
  // What was taken is kept in the new place from now on.
  EXPECT_EQ(RecoveryFiles().size(), GetParam().answer == MessageAnswer::Yes ? 1 : 0);

  Crash();
  Start();
  EXPECT_EQ(RecoveryQuestions(services), GetParam().answer == MessageAnswer::Yes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, OldPlaceTest,
                         ::testing::Values(OldPlaceCase{"Yes", MessageAnswer::Yes, 4},
                                           OldPlaceCase{"No", MessageAnswer::No, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vortalis
