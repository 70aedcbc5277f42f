// ReadDesignFile over the real application: what a successful read sets, and that every kind of
// failure, a damaged text or something that is no design file at all, ends the same way at once.
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/format/DesignText.h"
#include "core/io/WholeFile.h"
#include "files/DesignFile.h"
#include "files/FileErrors.h"
#include "interaction/History.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

class DesignFileRead : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Start();
    ASSERT_TRUE(dir.isValid());
  }

  std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }

  std::string PutFile(const char* name, const std::string& text) const {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return PathOf(name);
  }

  // Starts each read from a design of our own with unsaved names, nothing asked on the way.
  void ReadFrom(const std::string& path) {
    PutDesignWithPieces(store());
    store().Modified = false;
    store().SavePath = store().SaveTitle = "Old";
    store().DesignTitle = store().LoadTitle = "Rose";
    store().LoadPath = path;
    services.beeps = 0;
    services.messages.clear();
    ReadDesignFile(*app);
  }

  std::string Caption() const { return app->Vtl.windowTitle().toStdString(); }

  QTemporaryDir dir;
};

TEST_F(DesignFileRead, SavedDesignReadsBackWholeWithNothingToRedo) {
  PutDesignWithPieces(store());
  const std::string path = PathOf("rose.vtl");
  store().SavePath = path;
  Logical failure = kFalse;
  WriteDesignFile(*app, failure);
  ASSERT_EQ(failure, kFalse);
  const auto written = std::make_unique<DesignStore>(store());

  // Another design in its place, with other values everywhere the file writes.
  PutSampleDesign(store());
  for (int layer = 0; layer <= 3; ++layer) std::fill_n(store().PointX[layer], kPointRows, 777.f);
  store().Placing = true;
  store().KeyboardMode = true;
  store().Modified = true;
  services.messageAnswers = {MessageAnswer::No};  // should the save question be asked
  store().LoadPath = path;
  store().DesignTitle = "Rose";
  ReadDesignFile(*app);

  EXPECT_EQ(FirstDifference(*written, store()), "");
  EXPECT_EQ(store().CommittedLayers, 3);
  EXPECT_EQ(store().CurrentPoint, 5);
  EXPECT_EQ(store().HighestPoint, 5);
  EXPECT_FALSE(store().Modified);
  EXPECT_FALSE(store().Placing);
  EXPECT_FALSE(store().KeyboardMode);
  EXPECT_EQ(store().SavePath, path);
  EXPECT_EQ(store().LoadPath, path);
  EXPECT_EQ(store().LoadDialogPath, path);
  EXPECT_EQ(store().SaveTitle, "Rose");
  EXPECT_EQ(store().LoadTitle, "Rose");
  EXPECT_EQ(Caption(), "Vortalian Design: Rose");
  EXPECT_EQ(services.beeps, 0);
  for (const RecordedMessage& m : services.messages) EXPECT_NE(m.text, kFileErrorText);

  RedoClick(*app);
  EXPECT_EQ(services.beeps, 1);
  EXPECT_EQ(store().CurrentPoint, 5);
}

TEST_F(DesignFileRead, EmptyDesignReadsBackOnItsBackground) {
  const std::string path = PutFile("empty.vtl", " 0             16744512 \r\n");

  ReadFrom(path);

  EXPECT_EQ(store().CurrentPoint, 0);
  EXPECT_EQ(store().CommittedLayers, 0);
  EXPECT_FALSE(store().LayerInUse(1));
  EXPECT_EQ(store().BackgroundColor, 16744512);  // 0x00FF8040
  const QColor corner = app->Vtl.Picture().pixelColor(0, 0);
  EXPECT_EQ(corner, QColor(0x40, 0x80, 0xFF));
  EXPECT_TRUE(services.messages.empty());
}

void MakeFifo(const std::string& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void MakeOversized(const std::string& path) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(static_cast<qint64>(kMaxDesignFileBytes) + 1));  // sparse: quick
}

// The limit is the largest file taken, not the first one refused: a design padded with NULs to
// exactly that size is read.
TEST_F(DesignFileRead, AFileOfExactlyTheSizeLimitIsRead) {
  const std::string path = PutFile("limit.vtl", kSampleText);
  {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(static_cast<qint64>(kMaxDesignFileBytes)));  // sparse: quick
  }
  ReadFrom(path);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(store().CurrentPoint, 2);
  EXPECT_EQ(store().CommittedLayers, 1);
}

// The message's detail names the file and what is wrong with it, as a failed save's does.
TEST_F(DesignFileRead, EveryFailureClearsTheDesignAndSaysSoOnce) {
  const struct {
    const char* name;
    std::string path;
    std::function<void(const std::string&)> make;
    std::string reason;
  } cases[] = {
      {"a damaged text", PathOf("damaged.vtl"),
       [this](const std::string&) { PutFile("damaged.vtl", " 2  255 \r\n 1  2  3 \r\n"); },
       "line 2: the file ends in point 1 of layer 0"},
      {"a missing file", PathOf("missing.vtl"), [](const std::string&) {},
       "No such file or directory"},
      {"a folder", dir.path().toStdString(), [](const std::string&) {}, "a folder, not a file"},
      {"a pipe with no writer", PathOf("pipe.vtl"), MakeFifo, "not a file"},
      {"a device without end", "/dev/zero", [](const std::string&) {}, "not a file"},
      {"a file whose reading fails", "/proc/self/mem", [](const std::string&) {},
       "Input/output error"},
      {"a file over the size limit", PathOf("huge.vtl"), MakeOversized,
       "larger than 64 MiB, too large for a design"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(c.path);
    ::alarm(30);  // a read that blocks would otherwise hang the whole run

    ReadFrom(c.path);

    ::alarm(0);
    const DesignStore& s = store();
    EXPECT_EQ(s.CurrentPoint, 0);
    EXPECT_EQ(s.HighestPoint, 0);
    EXPECT_EQ(s.CommittedLayers, 0);
    EXPECT_EQ(s.LastLayer, 0);
    for (int layer = 0; layer < kLayers; ++layer) EXPECT_EQ(s.LayerCount[layer], 0) << layer;
    EXPECT_EQ(s.PointLink[0][2], 0);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(s.LoadPath, "");
    EXPECT_EQ(s.SavePath, kUntitled);
    EXPECT_EQ(s.SaveTitle, kUntitled);
    EXPECT_EQ(s.DesignTitle, kUntitled);
    EXPECT_EQ(Caption(), "Vortalian Design: (untitled)");
    EXPECT_EQ(services.beeps, 1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              "This file cannot be accessed or created with the name given.");
    EXPECT_EQ(services.messages[0].title, "Vortalis Load File");
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(services.messages[0].detail, c.path + ": " + c.reason);
  }
}

// Files of the system's own, which say they are empty and yet hold text: read to their end, and
// still no further than the limit however long they go on.
TEST(WholeFileRead, AFileLongerThanItsStatedSizeIsReadWholeUpToTheLimit) {
  const std::string path = "/proc/self/maps";
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  ASSERT_TRUE(S_ISREG(info.st_mode));
  ASSERT_EQ(info.st_size, 0) << "a file that says it is empty";

  std::string text, reason;
  ASSERT_TRUE(ReadWholeFile(path, text, reason)) << reason;
  EXPECT_GT(text.size(), 100u);
  EXPECT_EQ(text.back(), '\n') << "read to its end";
  EXPECT_NE(text.find("[stack]"), std::string::npos);

  text = "kept";
  EXPECT_FALSE(ReadWholeFile(path, text, reason, 64));
  EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
  EXPECT_EQ(text, "kept") << "nothing is handed back of a file refused";
}

}  // namespace
}  // namespace vortalis
