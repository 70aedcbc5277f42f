/*
 * Turns designs into recovery files and back with the program's own readers and writers, so a test
 * can compare stores rather than text. A planted file goes from points to design text, into a
 * RecoveryRecord and out through a LockedFile. The helpers that return a value report a failed
 * step with EXPECT and carry on.
 */
#include "tests/support/RecoveryFixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <ctime>

#include "core/format/DesignText.h"
#include "core/io/WholeFile.h"
#include "files/Recovery.h"
#include "files/RecoveryFile.h"
#include "tests/support/DesignSamples.h"
#include "ui/QtText.h"

namespace vortalis {

QStringList RecoveryFiles() {
  return QDir(Q(RecoveryFolder())).entryList(QDir::Files | QDir::Hidden);
}

std::string Bytes(const std::string& path) {
  std::string text;
  return ReadWholeFile(path, text) ? text : "(unreadable)";
}

std::unique_ptr<DesignStore> DesignKeptIn(const std::string& path) {
  auto kept = NewStore();
  RecoveryRecord record;
  EXPECT_TRUE(ReadRecoveryText(Bytes(path), record)) << path;
  EXPECT_TRUE(ReadDesignText(record.designText, *kept).ok) << path;
  return kept;
}

std::unique_ptr<DesignStore> AsSaved(const DesignStore& store) {
  auto saved = NewStore();
  EXPECT_TRUE(ReadDesignText(WriteDesignText(store), *saved).ok);
  return saved;
}

std::string DesignOf(int points) {
  auto store = NewStore();
  for (int i = 1; i <= points; ++i) {
    PutPoint(*store, 0, i, 100.0f * i, -40.0f * i, 6, 255, kFalse, kTrue);
  }
  // Points count from 1, so the last index is also the count; both fields take it, leaving no
  // points beyond the current one.
  store->CurrentPoint = store->LayerCount[0] = static_cast<std::int16_t>(points);
  return WriteDesignText(*store);
}

std::string PlantOrphan(const std::string& protects, int points) {
  RecoveryRecord record;
  // An empty name leaves the three paths at their defaults.
  if (!protects.empty()) record.protects = record.savePath = record.loadPath = protects;
  record.designText = DesignOf(points);
  LockedFile file;
  EXPECT_TRUE(file.Replace(RecoveryFolder(), RecoveryText(record)));
  return file.Path();
}

void AgeFile(const std::string& path, int secondsAgo) {
  // One moment serves as both access and modification time.
  const timespec when{::time(nullptr) - secondsAgo, 0};
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

int RecoveryQuestions(const ScriptedServices& services) {
  int count = 0;
  for (const RecordedMessage& message : services.messages)
    count += message.text == kRecoveryQuestion;
  return count;
}

}  // namespace vortalis
