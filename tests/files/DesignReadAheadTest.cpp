// A design read ahead is exactly the design the plain read gives, and serves only the file it
// was read from, unchanged, once; anything else is left to the plain read and its messages.
#include "files/DesignReadAhead.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "core/format/DesignText.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

void WriteText(const std::string& path, const std::string& text) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())),
            static_cast<qint64>(text.size()));
}

// Every byte a read writes, compared whole, stale rows included.
void ExpectSameRead(const DesignStore& expected, const DesignStore& actual) {
  EXPECT_EQ(FirstDifference(expected, actual), "");
  EXPECT_EQ(std::memcmp(expected.PointX, actual.PointX, sizeof expected.PointX), 0);
  EXPECT_EQ(std::memcmp(expected.PointY, actual.PointY, sizeof expected.PointY), 0);
  EXPECT_EQ(std::memcmp(expected.PointRepeats, actual.PointRepeats, sizeof expected.PointRepeats),
            0);
  EXPECT_EQ(std::memcmp(expected.PointColor, actual.PointColor, sizeof expected.PointColor), 0);
  EXPECT_EQ(std::memcmp(expected.NoConnect, actual.NoConnect, sizeof expected.NoConnect), 0);
  EXPECT_EQ(std::memcmp(expected.Bilateral, actual.Bilateral, sizeof expected.Bilateral), 0);
  EXPECT_EQ(std::memcmp(expected.PointLink, actual.PointLink, sizeof expected.PointLink), 0);
  EXPECT_EQ(std::memcmp(expected.LayerCount, actual.LayerCount, sizeof expected.LayerCount), 0);
  EXPECT_EQ(std::memcmp(expected.LayerParent, actual.LayerParent, sizeof expected.LayerParent), 0);
  EXPECT_EQ(std::memcmp(expected.LayerAnchor, actual.LayerAnchor, sizeof expected.LayerAnchor), 0);
  EXPECT_EQ(std::memcmp(expected.LayerScale, actual.LayerScale, sizeof expected.LayerScale), 0);
  EXPECT_EQ(expected.CurrentPoint, actual.CurrentPoint);
  EXPECT_EQ(expected.HighestPoint, actual.HighestPoint);
  EXPECT_EQ(expected.CommittedLayers, actual.CommittedLayers);
  EXPECT_EQ(expected.BackgroundColor, actual.BackgroundColor);
}

std::string WithPiecesText() {
  auto store = NewStore();
  PutDesignWithPieces(*store);
  return WriteDesignText(*store);
}

std::string ChainedText() {
  auto store = NewStore();
  PutChainedPieces(*store, 3);
  return WriteDesignText(*store);
}

struct ReadCase {
  const char* label;
  std::string (*text)();
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
  return out << c.label;
}

const ReadCase kReads[] = {
    {"Sample", [] { return kSampleText; }},
    {"Empty", [] { return std::string(" 0  0 \r\n"); }},
    {"WithPieces", WithPiecesText},
    {"ChainedPieces", ChainedText},
    // Read up to a layer header that does not fit: what came before, and where it stopped.
    {"MisfitHeader", [] { return kSampleText + " 2  1  99999  1  1 \r\n 0 0 1 1 0 0 \r\n"; }},
};

class ReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  QTemporaryDir dir;
};

class ReadAheadCases : public ReadAheadTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadAheadCases, GivesExactlyWhatThePlainReadGives) {
  const std::string path = Path("design.vtl");
  const std::string text = GetParam().text();
  WriteText(path, text);
  auto plain = NewStore();
  const DesignReadResult plainResult = ReadDesignText(text, *plain);
  ASSERT_TRUE(plainResult.ok);

  DesignReadAhead ahead;
  ahead.Start(path);
  auto taken = NewStore();
  DesignReadResult result;
  ASSERT_TRUE(ahead.Take(path, *taken, result));
  ExpectSameRead(*plain, *taken);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.line, plainResult.line);
  EXPECT_EQ(result.misfitLine, plainResult.misfitLine);
  // Once only: a later Load of the same file reads it afresh.
  EXPECT_FALSE(ahead.Take(path, *taken, result));
}

INSTANTIATE_TEST_SUITE_P(Designs, ReadAheadCases, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ReadAheadTest, LeavesToThePlainReadAnythingItCannotVouchFor) {
  const std::string path = Path("design.vtl");
  const std::string other = Path("other.vtl");
  WriteText(path, kSampleText);
  WriteText(other, kSampleText);
  DesignReadResult result;

  {  // another file than the one read ahead
    DesignReadAhead ahead;
    ahead.Start(path);
    auto store = NewStore();
    EXPECT_FALSE(ahead.Take(other, *store, result));
  }
  {  // the file changed after it was read
    DesignReadAhead ahead;
    ahead.Start(path);
    ahead.Finish();
    WriteText(path, kSampleDesignLines);
    auto store = NewStore();
    EXPECT_FALSE(ahead.Take(path, *store, result));
    EXPECT_EQ(store->CurrentPoint, 0) << "the store was written";
  }
  {  // a damaged file, a missing one, a folder: the plain read finds and tells what is wrong
    WriteText(path, " 2  0 \r\n 1 2 3 \r\n");
    for (const std::string& bad : {path, Path("missing.vtl"), dir.path().toStdString()}) {
      DesignReadAhead ahead;
      ahead.Start(bad);
      auto store = NewStore();
      EXPECT_FALSE(ahead.Take(bad, *store, result)) << bad;
      EXPECT_EQ(store->CurrentPoint, 0) << bad;
    }
  }
  {  // nothing was started
    DesignReadAhead ahead;
    auto store = NewStore();
    EXPECT_FALSE(ahead.Take(path, *store, result));
  }
}

}  // namespace
}  // namespace vortalis
