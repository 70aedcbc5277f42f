// A session's first recovery file keeps its name through a crash: its folder is synced once the
// name is there, so that the work it holds is not lost with the folder's last change.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/io/WholeFile.h"
#include "files/RecoveryFile.h"
#include "tests/support/FolderSyncs.h"

namespace vortalis {
namespace {

TEST(RecoveryFolderSync, TheFirstRecoveryFileIsSyncedIntoItsFolder) {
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

}  // namespace
}  // namespace vortalis
