// Damaged and hostile files against both readers: opened as the design and inserted as a piece.
// Each ends in a read or in the file error message, never in a crash, a hang or a bad value.
#include <sys/stat.h>

#include "files/DesignFile.h"
#include "files/FileErrors.h"
#include "tests/composite/CompositeFixture.h"

namespace vortalis {
namespace {

// Told: read as far as a layer header holding a number too large for its field, whose pieces
// and every later one are left out, with the file error message.
enum class Outcome { Read, Told, Fails };

struct DamagedFile {
  const char* name;
  std::string text;
  Outcome asDesign, asPiece;
};

void PrintTo(const DamagedFile& f, std::ostream* os) {
  *os << f.name;
}

const std::string kHeader = " 2             0 \r\n";
const std::string kTwoPoints = "-300  150  6  255  0 -1 \r\n 450 -75.5  6  65280  0 -1 \r\n";
const std::string kPieceHeader = " 1  0  2  .25  2 \r\n";
const std::string kPiecePoints = " 0  0  4  16711680  0  0 \r\n 120.5 -60  4  16711680  0  0 \r\n";

// A piece of 4096 points, as many as a layer holds.
const std::string kFullPiece = [] {
  std::string lines = " 1  0  2  .25  4096 \r\n";
  for (int i = 0; i < kMaxPoint; ++i) lines += " 0  0  4  16711680  0  0 \r\n";
  return lines;
}();

const DamagedFile kFiles[] = {
    {"Anchor4096", kHeader + kTwoPoints + " 1  0  4096  .25  2 \r\n" + kPiecePoints, Outcome::Read,
     Outcome::Read},
    {"PieceOf4096Points", kHeader + kTwoPoints + kFullPiece, Outcome::Read, Outcome::Read},
    {"MisfitFollowedByAnEmptyField",
     kHeader + kTwoPoints + kPieceHeader + kPiecePoints + " 2  0  99999,, 1 \r\n" +
         " 0  0  4  255  0  0 \r\n",
     Outcome::Told, Outcome::Told},
    {"Sound", kHeader + kTwoPoints + kPieceHeader + kPiecePoints, Outcome::Read, Outcome::Read},
    {"CommasAndSplitLines", "2,0\n-300\n150,6,255\n0\n-1\n450,-7.55E1 6 65280 0 -1", Outcome::Read,
     Outcome::Read},
    {"TrailingBlankLines", kHeader + kTwoPoints + "\r\n\r\n   \r\n", Outcome::Read, Outcome::Read},
    {"LastLayerHeaderCutShort", kHeader + kTwoPoints + " 1  0  2 ", Outcome::Read, Outcome::Read},
    {"ByteOrderMark", "\xEF\xBB\xBF" + kHeader + kTwoPoints + kPieceHeader + kPiecePoints,
     Outcome::Read, Outcome::Read},
    {"TrailingNuls", kHeader + kTwoPoints + kPieceHeader + kPiecePoints + std::string(64, '\0'),
     Outcome::Read, Outcome::Read},
    {"TrailingCtrlZ", kHeader + kTwoPoints + kPieceHeader + kPiecePoints + "\x1A", Outcome::Read,
     Outcome::Read},
    {"TrailingSeparators", kHeader + kTwoPoints + ", ,\t,\r\n,,\r\n", Outcome::Read, Outcome::Read},
    {"NulsAndCtrlZAfterALineWithoutItsEnd",
     kHeader + kTwoPoints + " 1  0  2  .25  1 \r\n 0  0  4  16711680  0  0" +
         std::string("\0\0\x1A\0", 4),
     Outcome::Read, Outcome::Read},
    {"AnchorTooWide",
     kHeader + kTwoPoints + kPieceHeader + kPiecePoints + " 2  0  99999  .5  1 \r\n" +
         " 0  0  4  255  0  0 \r\n",
     Outcome::Told, Outcome::Told},
    {"ScaleBeyondAFloat",
     kHeader + kTwoPoints + kPieceHeader + kPiecePoints + " 2  0  1  1e39  1 \r\n" +
         " 0  0  4  255  0  0 \r\n",
     Outcome::Told, Outcome::Told},
    {"MisfitHeaderCutShort", kHeader + kTwoPoints + kPieceHeader + kPiecePoints + " 2  0  99999 ",
     Outcome::Read, Outcome::Read},
    {"NulInsideTheDesign",
     kHeader + kTwoPoints + std::string("\0", 1) + kPieceHeader + kPiecePoints, Outcome::Fails,
     Outcome::Read},
    {"Empty", "", Outcome::Fails, Outcome::Fails},
    {"EndsInsideTheDesign", kHeader + "-300  150  6  255  0 -1 \r\n", Outcome::Fails,
     Outcome::Fails},
    {"EndsInsideAPiece", kHeader + kTwoPoints + kPieceHeader + " 0  0  4 ", Outcome::Fails,
     Outcome::Fails},
    {"PointCount4097", " 4097  0 \r\n", Outcome::Fails, Outcome::Fails},
    {"NegativePointCount", " -1  0 \r\n", Outcome::Fails, Outcome::Fails},
    {"Layer33", kHeader + kTwoPoints + " 33  0  2  .25  2 \r\n" + kPiecePoints, Outcome::Fails,
     Outcome::Fails},
    {"Layer0", kHeader + kTwoPoints + " 0  0  2  .25  2 \r\n" + kPiecePoints, Outcome::Fails,
     Outcome::Fails},
    {"Parent40", kHeader + kTwoPoints + " 1  40  2  .25  2 \r\n" + kPiecePoints, Outcome::Fails,
     Outcome::Fails},
    {"Anchor4097", kHeader + kTwoPoints + " 1  0  4097  .25  2 \r\n" + kPiecePoints, Outcome::Fails,
     Outcome::Fails},
    {"Letters", kHeader + "-300  abc  6  255  0 -1 \r\n", Outcome::Fails, Outcome::Fails},
    {"EmptyField", "2,,0\n" + kTwoPoints, Outcome::Fails, Outcome::Fails},
    {"NotANumber", kHeader + "nan  150  6  255  0 -1 \r\n" + kTwoPoints, Outcome::Fails,
     Outcome::Fails},
    {"FloatTooLarge", kHeader + "1e39  150  6  255  0 -1 \r\n" + kTwoPoints, Outcome::Fails,
     Outcome::Fails},
    {"RepeatsTooWide", kHeader + "-300  150  70000  255  0 -1 \r\n" + kTwoPoints, Outcome::Fails,
     Outcome::Fails},
    {"ScaleNotANumber", kHeader + kTwoPoints + " 1  0  2  x  2 \r\n" + kPiecePoints, Outcome::Fails,
     Outcome::Fails},
    {"BinaryNoise", std::string("\x01\xff\x00\x7f garbage", 12), Outcome::Fails, Outcome::Fails},
};

class DamagedFileTest : public CompositeFixture, public ::testing::WithParamInterface<DamagedFile> {
 protected:
  bool FileErrorShown() const { return FileError() != nullptr; }
  const RecordedMessage* FileError() const {
    for (const RecordedMessage& m : services.messages) {
      if (m.text == kFileErrorText && m.title == "Vortalis Load File") return &m;
    }
    return nullptr;
  }
  // Told says which line ended the design, and that what follows it was left out.
  void ExpectToldOfLine7() const {
    ASSERT_TRUE(FileErrorShown());
    EXPECT_EQ(FileError()->detail, "line 7: " + std::string(kMisfitHeaderText));
  }
};

TEST_P(DamagedFileTest, AsTheDesign) {
  const DamagedFile& f = GetParam();
  const std::string path = WriteFixture(std::string(f.name) + ".vtl", f.text);
  services.messages.clear();
  store().LoadPath = path;
  ReadDesignFile(*app);
  if (f.asDesign != Outcome::Fails) {
    EXPECT_EQ(FileErrorShown(), f.asDesign == Outcome::Told);
    EXPECT_EQ(store().LoadPath, path);
    EXPECT_GT(store().CurrentPoint, 0);
    EXPECT_FALSE(store().Modified);
    if (f.asDesign == Outcome::Told) {
      ExpectToldOfLine7();
      // The pieces before the header that does not fit are kept and drawn.
      EXPECT_EQ(store().CommittedLayers, 1);
      EXPECT_EQ(store().LayerCount[1], 2);
      EXPECT_EQ(store().LayerCount[2], 0);
    }
  } else {
    EXPECT_TRUE(FileErrorShown());
    EXPECT_EQ(store().CurrentPoint, 0);
    EXPECT_EQ(store().CommittedLayers, 0);
    EXPECT_EQ(store().LoadPath, "");
  }
}

TEST_P(DamagedFileTest, AsAPiece) {
  const DamagedFile& f = GetParam();
  const std::string path = WriteFixture(std::string(f.name) + ".vtl", f.text);
  FillDesign(3);
  OpenComposite();
  services.messages.clear();
  LoadFile(path);
  EXPECT_TRUE(app->Compost.isVisible());  // the window stays for OK or Cancel either way
  EXPECT_EQ(FileErrorShown(), f.asPiece != Outcome::Read);
  if (f.asPiece != Outcome::Fails) {
    EXPECT_GT(store().LayerCount[store().LastLayer], 0);
    EXPECT_TRUE(app->Compost.windowTitle().startsWith("Composite: "));  // the read finished
  }
  if (f.asPiece == Outcome::Told) {
    ExpectToldOfLine7();
    // The saved design and its first piece are in, the piece whose header does not fit is not.
    EXPECT_EQ(store().LastLayer, store().CommittedLayers + 2);
    EXPECT_EQ(store().LayerCount[store().LastLayer], 2);
  }
  // Cancel takes back whatever a failed read left.
  Click(app->Compost.CancelComp);
  EXPECT_EQ(store().LastLayer, store().CommittedLayers);
  for (int layer = 1; layer <= kMaxLayer; ++layer) EXPECT_EQ(store().LayerCount[layer], 0);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Things that are not regular files fail at once, never blocking and never reading without end.
class NotAFileTest : public CompositeFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotAFileTest, FailsAtOnceForBothReaders) {
  std::string path = GetParam();
  if (path == "fifo") {
    path = folder + "/pipe.vtl";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  } else if (path == "folder") {
    path = folder;
  }
  services.messages.clear();
  store().LoadPath = path;
  ReadDesignFile(*app);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kFileErrorText);

  FillDesign(2);
  OpenComposite();
  services.messages.clear();
  LoadFile(path);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kFileErrorText);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest, ::testing::Values("folder", "fifo", "/dev/zero"), [](const auto& info) {
      return std::string(info.index == 0 ? "Folder" : info.index == 1 ? "Fifo" : "DevZero");
    });

}  // namespace
}  // namespace vortalis
