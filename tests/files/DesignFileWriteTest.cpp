// WriteDesignFile over the real application: a save replaces the file whole, and a save that
// fails, before writing or part-way through, leaves the old file exactly as it was.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/format/DesignText.h"
#include "files/DesignFile.h"
#include "files/FileErrors.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"
#include "tests/support/RestrictedRun.h"

namespace vortalis {
namespace {

const QByteArray kOldFile = " 1             0 \r\n 7  7  7  7  0  0 \r\n";

std::string Bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
  return file.readAll().toStdString();
}

class DesignFileWrite : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Start();
    ASSERT_TRUE(dir.isValid());
    // Let an unprivileged user reach into the folder, for the save that runs as one.
    ASSERT_TRUE(OpenToEveryone(dir.path(), Writes::Refused));
    ASSERT_TRUE(
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::WriteOwner));
    PutDesignWithPieces(store());
    store().LayerCount[0] = 0;  // the write itself sets it
    store().Modified = true;
    store().SaveTitle = "Rose";
    store().DesignTitle = "Other";
    store().LoadPath = "elsewhere.vtl";
    services.beeps = 0;
    services.messages.clear();
  }

  QString PutOldFile(const QString& folder) const {
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/rose.vtl";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kOldFile);
    return path;
  }

  QTemporaryDir dir;
};

TEST_F(DesignFileWrite, SaveReplacesTheFileWithTheWholeDesign) {
  const QString path = PutOldFile(dir.path());
  store().SavePath = path.toStdString();
  Logical failure = kFalse;

  WriteDesignFile(*app, failure);

  EXPECT_EQ(failure, kFalse);
  EXPECT_FALSE(store().Modified);
  EXPECT_EQ(store().LayerCount[0], 5);
  EXPECT_EQ(Bytes(path), WriteDesignText(store()));
  EXPECT_EQ(services.beeps, 0);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"rose.vtl"});
}

// A design saved under a new name gets the permissions any new file of the user's gets: read and
// write for everyone, less the user's mask, a shared group's write included.
TEST_F(DesignFileWrite, ANewFileTakesThePermissionsTheUsersMaskAllows) {
  for (const mode_t mask : {022, 002, 077}) {
    SCOPED_TRACE(mask);
    const std::string path = dir.filePath("new-" + QString::number(mask) + ".vtl").toStdString();
    store().SavePath = path;
    const mode_t before = ::umask(mask);
    Logical failure = kFalse;
    WriteDesignFile(*app, failure);
    ::umask(before);
    ASSERT_EQ(failure, kFalse);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
  }
}

TEST_F(DesignFileWrite, FailedSaveLeavesTheOldFileAndTheDesignUnsaved) {
  const struct {
    const char* name;
    QString folder;
    std::function<void(const std::function<void()>&)> around;
    bool oldFile, lockFolder;
    std::string reason;  // as the detail of the message gives it
  } cases[] = {
      {"into a folder that cannot be written", dir.filePath("locked"), AsUnprivileged, true, true,
       "is read-only"},
      {"writing fails part-way", dir.filePath("full"),
       [](const std::function<void()>& step) { WithFileSizeLimit(100, step); }, true, false,
       "File too large"},
      {"into a folder that is a file", dir.filePath("plain/inside"), nullptr, false, false,
       "Not a directory"},
  };
  ASSERT_GT(WriteDesignText(store()).size(), 100u);  // so the limit stops it part-way
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = c.oldFile ? PutOldFile(c.folder) : c.folder + "/rose.vtl";
    if (c.lockFolder) {
      ASSERT_TRUE(OpenToEveryone(c.folder, Writes::Refused));
    }
    store().SavePath = path.toStdString();
    services.beeps = 0;
    store().Modified = true;
    Logical failure = kFalse;

    const auto save = [&] { WriteDesignFile(*app, failure); };
    if (c.around) {
      c.around(save);
    } else {
      save();
    }

    EXPECT_EQ(failure, kTrue);
    EXPECT_EQ(services.beeps, 1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, kFileErrorText);
    EXPECT_EQ(services.messages[0].title, "Vortalis Save Vortalis File");
    EXPECT_EQ(services.messages[0].detail, path.toStdString() + ": " + c.reason);
    services.messages.clear();
    EXPECT_TRUE(store().Modified);
    // Nothing was saved, so no name changes.
    EXPECT_EQ(store().SavePath, path.toStdString());
    EXPECT_EQ(store().LoadPath, "elsewhere.vtl");
    EXPECT_EQ(store().DesignTitle, "Other");
    EXPECT_EQ(store().SaveTitle, "Rose");
    EXPECT_EQ(store().LoadDialogPath, kUntitled);
    if (c.oldFile) {
      EXPECT_EQ(Bytes(path), kOldFile.toStdString());
      EXPECT_EQ(QDir(c.folder).entryList(QDir::Files), QStringList{"rose.vtl"});
    }
    if (c.lockFolder)
      QFile::setPermissions(c.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

}  // namespace
}  // namespace vortalis

namespace vortalis {
namespace {

TEST_F(DesignFileWrite, ASymbolicLinkIsWrittenThroughAndTheFileKeepsItsPermissions) {
  const QString real = PutOldFile(dir.filePath("real"));
  // Permissions no new file gets, whether made by mkstemp or under the usual mask.
  const QFile::Permissions kept =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(real, kept));
  const QString link = dir.filePath("link.vtl");
  ASSERT_TRUE(QFile::link("real/rose.vtl", link));
  store().SavePath = link.toStdString();
  Logical failure = kFalse;

  WriteDesignFile(*app, failure);

  EXPECT_EQ(failure, kFalse);
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
  EXPECT_EQ(Bytes(real), WriteDesignText(store()));
  EXPECT_EQ(QFile::permissions(real), kept);
  EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden),
            QStringList{"rose.vtl"});
}

TEST_F(DesignFileWrite, AWritableFileInAFolderClosedToTheUserIsSavedWhereItIs) {
  const QString folder = dir.filePath("closed");
  const QString path = PutOldFile(folder);
  ASSERT_TRUE(OpenToEveryone(path, Writes::Allowed));
  ASSERT_TRUE(OpenToEveryone(folder, Writes::Refused));
  struct stat before {};
  ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &before), 0);
  store().SavePath = path.toStdString();
  Logical failure = kFalse;

  AsUnprivileged([&] { WriteDesignFile(*app, failure); });

  EXPECT_EQ(failure, kFalse);
  EXPECT_FALSE(store().Modified);
  EXPECT_EQ(Bytes(path), WriteDesignText(store()));
  struct stat after {};
  ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"rose.vtl"});

  // A write in place that cannot be done whole is told like any other, and the file is as it
  // was: the room for the new text is claimed before anything is overwritten.
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write(kOldFile);
  }
  store().Modified = true;
  failure = kFalse;
  // Rewritten here, as by another program: asked about, and replaced.
  services.messageAnswers.push_back(MessageAnswer::Yes);
  AsUnprivileged([&] { WithFileSizeLimit(100, [&] { WriteDesignFile(*app, failure); }); });

  EXPECT_EQ(failure, kTrue);
  EXPECT_TRUE(store().Modified);
  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages[0].text, kChangedElsewhereQuestion);
  EXPECT_EQ(services.messages[1].detail, path.toStdString() + ": File too large");
  EXPECT_EQ(Bytes(path), kOldFile.toStdString());
}

}  // namespace
}  // namespace vortalis

namespace vortalis {
namespace {

// A file the user may write but not read, in a folder closed to the user: there is no temporary
// file to make beside it, and no old text to put back should a write in place fail, so it is left
// as it is and the user is told why.
TEST_F(DesignFileWrite, AFileThatCannotBeReadInAClosedFolderIsLeftAndTold) {
  const QString folder = dir.filePath("closed");
  const QString path = PutOldFile(folder);
  ASSERT_TRUE(
      QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
  ASSERT_TRUE(OpenToEveryone(folder, Writes::Refused));
  store().SavePath = path.toStdString();
  Logical failure = kFalse;

  AsUnprivileged([&] { WriteDesignFile(*app, failure); });

  EXPECT_EQ(failure, kTrue);
  EXPECT_TRUE(store().Modified) << "nothing was saved";
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kFileErrorText);
  EXPECT_EQ(services.messages[0].detail, path.toStdString() + ": Permission denied");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_EQ(Bytes(path), kOldFile.toStdString());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"rose.vtl"});
}

}  // namespace
}  // namespace vortalis
