// vortalis-render never destroys or alters what was there: a replaced output keeps its
// permissions, a symbolic link is written through, a read-only file or another user's in a
// shared folder is refused with status 1 and its name, frames replace nothing unless all can be
// replaced, and a run stopped by a signal leaves no temporary file.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>
#include <map>
#include <vector>

#include "tests/support/AppFixture.h"
#include "tests/support/FolderSyncs.h"
#include "tests/tools/ToolRun.h"
#include "tools/OutputFile.h"

extern char** environ;

namespace vortalis {
namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

// A design of `points` points, so that frames have numbers to go up to.
QByteArray DesignOf(int points) {
  QByteArray text = " " + QByteArray::number(points) + "             0 \r\n";
  for (int i = 1; i <= points; ++i) {
    text += " " + QByteArray::number(40 * i) + " -" + QByteArray::number(25 * i) + "  12  " +
            QByteArray::number(0x00FFFF + 40 * i) + "  0 -1 \r\n";
  }
  return text;
}

// What a folder holds, down to the bytes, the permissions, the owner and where links point.
struct Entry {
  QByteArray bytes;
  QString linkTarget;
  mode_t mode = 0;
  uid_t owner = 0;
  ino_t inode = 0;
  bool operator==(const Entry&) const = default;
};
using Listing = std::map<QString, Entry>;

Listing ListFolder(const QString& folder) {
  Listing listing;
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QString path = dir.filePath(name);
    struct stat info {};
    ::lstat(path.toLocal8Bit().constData(), &info);
    Entry entry;
    entry.mode = info.st_mode;
    entry.owner = info.st_uid;
    entry.inode = info.st_ino;
    if (S_ISLNK(info.st_mode)) {
      entry.linkTarget = QFile::symLinkTarget(path);
    } else if (S_ISREG(info.st_mode)) {
      entry.bytes = ReadBytes(path);
    }
    listing[name] = entry;
  }
  return listing;
}

std::string Names(const Listing& listing) {
  std::string names;
  for (const auto& [name, entry] : listing) names += name.toStdString() + " ";
  return names;
}

void Chmod(const QString& path, mode_t mode) {
  ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), mode), 0) << path.toStdString();
}

void Chown(const QString& path, uid_t owner) {
  ASSERT_EQ(::lchown(path.toLocal8Bit().constData(), owner, static_cast<gid_t>(-1)), 0);
}

void Put(const QString& path, const QByteArray& bytes, mode_t mode) {
  WriteBytes(path, bytes);
  Chmod(path, mode);
}

struct OutputCase {
  const char* label;
  const char* output;  // in the work folder; %d for frames
  bool needsRoot;      // a second user's file, which only the administrator can make
  std::function<void(const QString& folder)> before;  // the files that were there
  int status;
  const char* complaint;  // what the error line says after the failed name
  const char* failedName;
  std::function<void(const QString& folder)> after;  // checks when the run succeeded
};
void PrintTo(const OutputCase& c, std::ostream* os) {
  *os << c.label;
}

class OutputSafetyTest : public ::testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("work"));
    work = dir.filePath("work");
  }
  QTemporaryDir dir;
  QString work;
};

bool IsPng(const QByteArray& bytes) {
  return bytes.startsWith("\x89PNG\r\n");
}

TEST_P(OutputSafetyTest, LeavesWhatWasThereAsItWasUnlessItMayReplaceIt) {
  const OutputCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) {
    GTEST_SKIP() << "a file of a second user can only be made by the administrator";
  }
  const QString design = dir.filePath("design.vtl");
  WriteBytes(design, DesignOf(4));
  c.before(work);
  const Listing before = ListFolder(work);

  QStringList args{design, work + "/" + c.output, "--size", "40"};
  if (QString(c.output).contains('%')) args << "--frames";
  const ToolRun run = RunRender(args);

  ASSERT_EQ(run.status, c.status) << run.err.constData();
  if (c.status != 0) {
    EXPECT_EQ(run.err, QByteArray("vortalis-render: ") + (work + "/" + c.failedName).toLocal8Bit() +
                           ": " + c.complaint + "\n");
    EXPECT_EQ(ListFolder(work), before) << "now: " << Names(ListFolder(work));
  } else {
    c.after(work);
    for (const auto& [name, entry] : ListFolder(work)) {
      EXPECT_FALSE(name.startsWith('.')) << "a temporary file stays: " << name.toStdString();
    }
  }
}

void Nothing(const QString&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputSafetyTest,
    ::testing::Values(
        OutputCase{"AReplacedFileKeepsItsPermissions", "out.png", false,
                   [](const QString& work) { Put(work + "/out.png", "old", 0604); }, 0, "", "",
                   [](const QString& work) {
                     const Listing now = ListFolder(work);
                     EXPECT_EQ(now.at("out.png").mode & 07777, 0604u);
                     EXPECT_TRUE(IsPng(now.at("out.png").bytes));
                   }},
        OutputCase{"ASymbolicLinkIsWrittenThrough", "link.png", false,
                   [](const QString& work) {
                     ASSERT_TRUE(QDir(work).mkdir("pictures"));
                     Put(work + "/pictures/real.png", "old", 0640);
                     ASSERT_TRUE(QFile::link("pictures/real.png", work + "/link.png"));
                   },
                   0, "", "",
                   [](const QString& work) {
                     EXPECT_EQ(QFile::symLinkTarget(work + "/link.png"),
                               work + "/pictures/real.png");
                     const Listing pictures = ListFolder(work + "/pictures");
                     ASSERT_EQ(Names(pictures), "real.png ");
                     EXPECT_TRUE(IsPng(pictures.at("real.png").bytes));
                     EXPECT_EQ(pictures.at("real.png").mode & 07777, 0640u);
                   }},
        OutputCase{"AReadOnlyFileIsRefused", "out.png", false,
                   [](const QString& work) { Put(work + "/out.png", "old", 0444); }, 1,
                   "is read-only", "out.png", Nothing},
        OutputCase{"AnotherUsersFileInAStickyFolderIsRefused", "out.png", true,
                   [](const QString& work) {
                     Chmod(work, 01777);
                     Put(work + "/out.png", "theirs", 0666);
                     Chown(work + "/out.png", kOtherUser);
                   },
                   1, "belongs to another user in a shared folder", "out.png", Nothing},
        // Planted by another user, a link would lead the output onto any file of this user's.
        OutputCase{"AnotherUsersLinkInAStickyFolderIsNotFollowed", "out.png", true,
                   [](const QString& work) {
                     Chmod(work, 01777);
                     Put(work + "/notes.txt", "my own notes", 0644);
                     ASSERT_TRUE(QFile::link(work + "/notes.txt", work + "/out.png"));
                     Chown(work + "/out.png", kOtherUser);
                   },
                   1, "is a link of another user in a shared folder", "out.png", Nothing},
        OutputCase{"FramesReplaceNothingWhenOneIsReadOnly", "f-%d.png", false,
                   [](const QString& work) {
                     Put(work + "/f-1.png", "first of mine", 0600);
                     Put(work + "/f-2.png", "second of mine", 0644);
                     Put(work + "/f-3.png", "kept", 0444);
                   },
                   1, "is read-only", "f-3.png", Nothing},
        OutputCase{"FramesReplaceNothingWhenOneIsAnotherUsersInAStickyFolder", "f-%d.png", true,
                   [](const QString& work) {
                     Chmod(work, 01777);
                     Put(work + "/f-1.png", "first of mine", 0600);
                     Put(work + "/f-2.png", "second of mine", 0644);
                     Put(work + "/f-4.png", "theirs", 0666);
                     Chown(work + "/f-4.png", kOtherUser);
                   },
                   1, "belongs to another user in a shared folder", "f-4.png", Nothing},
        OutputCase{"FramesReplaceEarlierOnesKeepingTheirPermissions", "f-%d.png", false,
                   [](const QString& work) {
                     Put(work + "/f-1.png", "first of mine", 0600);
                     Put(work + "/f-3.png", "third of mine", 0640);
                   },
                   0, "", "",
                   [](const QString& work) {
                     const Listing now = ListFolder(work);
                     ASSERT_EQ(Names(now), "f-1.png f-2.png f-3.png f-4.png ");
                     for (const auto& [name, entry] : now) {
                       EXPECT_TRUE(IsPng(entry.bytes)) << name.toStdString();
                     }
                     EXPECT_EQ(now.at("f-1.png").mode & 07777, 0600u);
                     EXPECT_EQ(now.at("f-3.png").mode & 07777, 0640u);
                   }}),
    [](const auto& info) { return std::string(info.param.label); });

// The longest name is made here rather than in the table, from the folder's own limit.
TEST(OutputNames, AnOutputOfTheLongestNameIsWritten) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const long longest = ::pathconf(dir.path().toLocal8Bit().constData(), _PC_NAME_MAX);
  ASSERT_GT(longest, 8);
  const QString design = dir.filePath("design.vtl");
  WriteBytes(design, DesignOf(2));
  for (const char* extension : {".png", ".vtl", ".svg"}) {
    const QString name = QString(static_cast<int>(longest) - 4, 'n') + extension;
    const ToolRun run = RunRender({design, dir.filePath(name), "--size", "20"});
    EXPECT_EQ(run.status, 0) << extension << ": " << run.err.constData();
    EXPECT_TRUE(QFile::exists(dir.filePath(name))) << extension;
  }
}

// Each of files made for its name in names, "new" written in it and finished.
void FinishAll(std::vector<OutputFile>& files, const QStringList& names) {
  for (int i = 0; i < names.size(); ++i) {
    std::string error;
    ASSERT_TRUE(files[i].Open(names[i].toStdString(), error)) << error;
    files[i].Write("new");
    ASSERT_TRUE(files[i].Finish(error)) << error;
  }
}

// Several outputs put in place together: when the last cannot be, the earlier ones are put back
// as they were, the very same files.
TEST(CommitTogether, WhenOneCannotBePutInPlaceTheOthersAreAsTheyWere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
  Put(dir.filePath("a.png"), "old a", 0640);
  Put(dir.filePath("b.png"), "old b", 0600);
  const Listing before = ListFolder(dir.path());

  const QStringList names{dir.filePath("a.png"), dir.filePath("b.png"), dir.filePath("c.png"),
                          dir.filePath("other/d.png")};
  std::vector<OutputFile> files(names.size());
  ASSERT_NO_FATAL_FAILURE(FinishAll(files, names));
  // The last one's temporary file, alone in its folder, goes before it can be put in place.
  const QStringList temporaries = QDir(dir.filePath("other")).entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(temporaries.size(), 1);
  ASSERT_TRUE(QFile::remove(dir.filePath("other/" + temporaries[0])));

  std::string failedName, error;
  EXPECT_FALSE(CommitTogether(files, failedName, error));
  EXPECT_EQ(failedName, names[3].toStdString());
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  files.clear();  // nothing of theirs may stay behind either
  EXPECT_EQ(ListFolder(dir.path()), before) << "now: " << Names(ListFolder(dir.path()));
  EXPECT_EQ(Names(ListFolder(dir.filePath("other"))), "");
}

// The name whose next link() first sees a folder take it, as another program may make one
// after the outputs were checked and before they are put in place.
std::string folderTakesName;

// A folder that takes an output's name after the check stays where it is, with what it holds,
// and the outputs already put in place go back: a folder can be neither linked aside nor
// replaced.
TEST(CommitTogether, AFolderThatTakesAnOutputsNameMeanwhileIsLeftWhereItIs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Put(dir.filePath("a.png"), "old a", 0644);
  Put(dir.filePath("b.png"), "old b", 0644);
  const QStringList names{dir.filePath("a.png"), dir.filePath("b.png")};
  std::vector<OutputFile> files(names.size());
  ASSERT_NO_FATAL_FAILURE(FinishAll(files, names));

  folderTakesName = names[1].toStdString();
  std::string failedName, error;
  const bool committed = CommitTogether(files, failedName, error);
  folderTakesName.clear();
  files.clear();
  EXPECT_FALSE(committed);
  EXPECT_EQ(failedName, names[1].toStdString());
  EXPECT_EQ(ReadBytes(dir.filePath("b.png/kept.txt")), "kept");
  EXPECT_EQ(ReadBytes(dir.filePath("a.png")), "old a");
  EXPECT_EQ(Names(ListFolder(dir.path())), "a.png b.png ");
}

// Outputs keep their names through a crash: each folder that took one is synced once the
// outputs have their names, for one output and for several put in place together.
TEST(CommitTogether, SyncsTheFolderOfEveryOutputOnceItHasItsName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
  Put(dir.filePath("a.png"), "old a", 0640);
  const std::vector<std::string> names{dir.filePath("a.png").toStdString(),
                                       dir.filePath("b.png").toStdString(),
                                       dir.filePath("other/c.png").toStdString()};
  for (const std::size_t together : {std::size_t{1}, names.size()}) {
    SCOPED_TRACE(together);
    const std::vector<std::string> watched(names.begin(), names.begin() + together);
    std::vector<OutputFile> files(together);
    for (std::size_t i = 0; i < together; ++i) {
      std::string error;
      ASSERT_TRUE(files[i].Open(watched[i], error)) << error;
      files[i].Write("new");
      ASSERT_TRUE(files[i].Finish(error)) << error;
    }
    const FolderSyncs syncs(watched);
    std::string failedName, error;
    if (together == 1) {
      ASSERT_TRUE(files[0].Commit(error)) << error;
    } else {
      ASSERT_TRUE(CommitTogether(files, failedName, error)) << failedName << ": " << error;
    }
    for (const std::string& name : watched) {
      EXPECT_EQ(ReadBytes(QString::fromStdString(name)), "new") << name;
      EXPECT_TRUE(syncs.SyncedWith(name)) << name;
    }
  }
}

// A run stopped by a signal: long enough a replay that it is still writing frames.
class StoppedRunTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_P(StoppedRunTest, RemovesItsTemporaryFilesAndEndsByTheSignal) {
  const int signal = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("design.vtl");
  WriteBytes(design, DesignOf(400));
  ASSERT_TRUE(QDir(dir.path()).mkdir("frames"));
  const QString frames = dir.filePath("frames");
  Put(frames + "/f-1.png", "mine from before", 0600);
  const Listing before = ListFolder(frames);

  const std::string program = RenderPath().toStdString();
  const std::string designArg = design.toStdString();
  const std::string output = (frames + "/f-%d.png").toStdString();
  std::vector<char*> argv{const_cast<char*>(program.c_str()),
                          const_cast<char*>(designArg.c_str()),
                          const_cast<char*>(output.c_str()),
                          const_cast<char*>("--frames"),
                          const_cast<char*>("--size"),
                          const_cast<char*>("600"),
                          nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);

  // Stopped once it has some frames waiting in temporary files.
  QElapsedTimer clock;
  clock.start();
  int waiting = 0;
  while (clock.elapsed() < 60000) {
    waiting = QDir(frames).entryList({".vortalis-*"}, QDir::Files | QDir::Hidden).size();
    if (waiting >= 3) break;
    QThread::msleep(5);
  }
  ASSERT_GE(waiting, 3) << "the run was never caught writing";
  ASSERT_EQ(::kill(child, signal), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  ASSERT_TRUE(WIFSIGNALED(status)) << "ended with status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_EQ(ListFolder(frames), before) << "now: " << Names(ListFolder(frames));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedRunTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) {
                           return std::string(info.param == SIGINT    ? "SIGINT"
                                              : info.param == SIGTERM ? "SIGTERM"
                                                                      : "SIGHUP");
                         });

}  // namespace
}  // namespace vortalis

// Linked into this test program, this is the link of all its code.
extern "C" int link(const char* from, const char* to) {
  using Link = int (*)(const char*, const char*);
  static const Link system = reinterpret_cast<Link>(::dlsym(RTLD_NEXT, "link"));
  if (!vortalis::folderTakesName.empty() && vortalis::folderTakesName == from) {
    const QString folder = QString::fromStdString(vortalis::folderTakesName);
    ::unlink(from);
    QDir().mkdir(folder);
    vortalis::WriteBytes(folder + "/kept.txt", "kept");
  }
  return system(from, to);
}
