// A replacement that could not be written whole never takes the old file's place: once its
// Finish has failed it cannot be put in place, the old file stays byte for byte, and nothing of
// it is left in the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <string>

#include "core/io/FileReplacement.h"
#include "core/io/WholeFile.h"
#include "tests/support/RestrictedRun.h"

namespace vortalis {
namespace {

struct FailedCase {
  const char* label;
  std::size_t bytes;  // written under a limit of 100 bytes a file
};

TEST(ReplacementFile, OneWhoseFinishFailedIsNeverPutInPlace) {
  const FailedCase cases[] = {
      {"cut short in the buffer's last write", 1000},
      {"cut short in a write past the buffer", 200 * 1024},
  };
  for (const FailedCase& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("star.vtl").toStdString();
    std::string reason;
    ASSERT_TRUE(SaveWholeFile(path, "old", reason)) << reason;
    ReplaceTarget target;
    ASSERT_TRUE(FindReplaceTarget(path, target, reason)) << reason;

    ReplacementFile file;
    ASSERT_TRUE(file.Create(target));
    const std::string text(c.bytes, 'x');
    bool finished = true;
    int error = 0;
    WithFileSizeLimit(100, [&] {
      file.Write(text.data(), text.size());
      finished = file.Finish();
      error = errno;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(error, EFBIG);
    EXPECT_FALSE(file.IsFinished());
    EXPECT_FALSE(file.PutInPlace());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"star.vtl"});
    std::string now;
    ASSERT_TRUE(ReadWholeFile(path, now));
    EXPECT_EQ(now, "old");
  }
}

}  // namespace
}  // namespace vortalis
