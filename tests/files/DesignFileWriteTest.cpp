// WriteDesignFile over the real application: a save replaces the file whole, and a save that
// fails, before writing or part-way through, leaves the old file exactly as it was.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/format/DesignText.h"
#include "files/DesignFile.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"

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
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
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

// Runs a step with the effective user nobody, so that permission bits stop a root test run too.
void AsUnprivileged(const std::function<void()>& step) {
  const uid_t was = ::geteuid();
  if (was == 0) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  step();
  if (was == 0) {
    ASSERT_EQ(::seteuid(0), 0);
  }
}

// Runs a step where no file may grow beyond `bytes`; writing past it fails with EFBIG.
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& step) {
  rlimit was;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit limited = was;
  limited.rlim_cur = bytes;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  step();
  ::setrlimit(RLIMIT_FSIZE, &was);
  ::sigaction(SIGXFSZ, &previous, nullptr);
}

TEST_F(DesignFileWrite, FailedSaveLeavesTheOldFileAndTheDesignUnsaved) {
  const struct {
    const char* name;
    QString folder;
    std::function<void(const std::function<void()>&)> around;
    bool oldFile, lockFolder;
  } cases[] = {
      {"into a folder that cannot be written", dir.filePath("locked"), AsUnprivileged, true, true},
      {"writing fails part-way", dir.filePath("full"),
       [](const std::function<void()>& step) { WithFileSizeLimit(100, step); }, true, false},
      {"into a folder that is a file", dir.filePath("plain/inside"), nullptr, false, false},
  };
  ASSERT_GT(WriteDesignText(store()).size(), 100u);  // so the limit stops it part-way
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = c.oldFile ? PutOldFile(c.folder) : c.folder + "/rose.vtl";
    if (c.lockFolder) {
      ASSERT_TRUE(QFile::setPermissions(
          c.folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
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
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(store().Modified);
    EXPECT_EQ(store().LoadPath, store().SavePath);
    EXPECT_EQ(store().DesignTitle, "Rose");
    EXPECT_EQ(store().LoadDialogPath, "Rose.vtl");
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
