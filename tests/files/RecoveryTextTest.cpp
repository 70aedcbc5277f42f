// The text of a recovery file: the names come back exactly, whatever characters they hold, and
// a file of the kind earlier versions wrote reads as a design without names.
#include <gtest/gtest.h>

#include "files/RecoveryFile.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

// Turns a record into text with RecoveryText, reads that into a second record with
// ReadRecoveryText and compares the two field by field. Each case puts one awkward name into
// several fields at once. Two plain tests give the reader a bare design text and a text cut off
// before its end.
struct NamesCase {
  const char* label;
  std::string name;
};

class RecoveryTextTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(RecoveryTextTest, EveryNameComesBackAsItWas) {
  RecoveryRecord written;
  written.protects = "/designs/" + GetParam().name + ".vtl";
  written.loadPath = "/elsewhere/" + GetParam().name;
  written.designTitle = GetParam().name;
  written.savePath = written.protects;
  // The added sign makes this value end in "=" in every case: Plain gives "rose=".
  written.saveTitle = GetParam().name + "=";
  // Empty and kUntitled are different values; neither may come back as the other.
  written.loadTitle = "";
  written.loadDialogPath = kUntitled;
  written.designText = kSampleText;

  RecoveryRecord read;
  ASSERT_TRUE(ReadRecoveryText(RecoveryText(written), read));
  EXPECT_EQ(read.protects, written.protects);
  EXPECT_EQ(read.loadPath, written.loadPath);
  EXPECT_EQ(read.designTitle, written.designTitle);
  EXPECT_EQ(read.savePath, written.savePath);
  EXPECT_EQ(read.saveTitle, written.saveTitle);
  EXPECT_EQ(read.loadTitle, written.loadTitle);
  EXPECT_EQ(read.loadDialogPath, written.loadDialogPath);
  EXPECT_EQ(read.designText, kSampleText);
}

// EscapeLookalike holds a real backslash before the letter n, then two of them before another;
// neither may come back as a line end. The label names the test, as gtest takes only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Names, RecoveryTextTest,
                         ::testing::Values(NamesCase{"Plain", "rose"}, NamesCase{"Empty", ""},
                                           NamesCase{"LineEnds", "two\nlines\r\n"},
                                           NamesCase{"Backslashes", "a\\b\\"},
                                           NamesCase{"EscapeLookalike", "\\n and \\\\n"},
                                           NamesCase{"EqualsAndSpaces", " a = b "},
                                           NamesCase{"Utf8", "Rosé ✿"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RecoveryTextOfEarlierVersions, ADesignTextAloneIsADesignThatProtectsNothing) {
  RecoveryRecord read;
  ASSERT_TRUE(ReadRecoveryText(kSampleText, read));
  EXPECT_EQ(read.designText, kSampleText);
  EXPECT_EQ(read.protects, "");
  EXPECT_EQ(read.savePath, kUntitled);
  EXPECT_EQ(read.designTitle, kUntitled);
}

TEST(RecoveryTextCutShort, IsNotARecoveryFile) {
  RecoveryRecord written;
  written.protects = "/designs/rose.vtl";
  written.designText = kSampleText;
  const std::string text = RecoveryText(written);
  RecoveryRecord read;
  // Keeps what stands before the first "SavePath". Were that word absent, find would give npos and
  // substr the whole text, uncut.
  EXPECT_FALSE(ReadRecoveryText(text.substr(0, text.find("SavePath")), read));
}

}  // namespace
}  // namespace vortalis
