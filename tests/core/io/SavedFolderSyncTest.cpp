// A saved design keeps its new name through a crash: the rename that puts it in place is on disk
// only once the folder holding it is, so that folder is synced after the file has its name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/io/WholeFile.h"
#include "tests/support/FolderSyncs.h"

namespace vortalis {
namespace {

struct SaveCase {
  const char* label;
  bool existed;      // a file of that name was there before
  bool throughLink;  // the name is a symbolic link into another folder
};

TEST(SavedFolderSync, TheFolderOfTheFileIsSyncedOnceTheFileHasItsName) {
  const SaveCase cases[] = {
      {"a new file", false, false},
      {"a replaced file", true, false},
      {"a file reached through a link", true, true},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("designs"));
    const std::string target = dir.filePath("designs/star.vtl").toStdString();
    std::string name = target;
    if (c.existed) {
      std::string reason;
      ASSERT_TRUE(SaveWholeFile(target, "old", reason)) << reason;
    }
    if (c.throughLink) {
      name = dir.filePath("star.vtl").toStdString();
      ASSERT_TRUE(QFile::link("designs/star.vtl", QString::fromStdString(name)));
    }
    const FolderSyncs syncs({target});
    std::string reason;
    ASSERT_TRUE(SaveWholeFile(name, "new", reason)) << reason;
    std::string text;
    ASSERT_TRUE(ReadWholeFile(target, text));
    EXPECT_EQ(text, "new");
    EXPECT_TRUE(syncs.SyncedWith(target));
  }
}

}  // namespace
}  // namespace vortalis
