// The ".vtl" output: whatever form the reader accepts, the design comes out in the writer's.
#include <gtest/gtest.h>

#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

// One spelling of the sample design; the name also becomes the last part of the test's name.
struct SpellingCase {
  const char* name;
  QByteArray text;
};
// GoogleTest calls this to show the parameter, so a failure prints the name and not the design's
// bytes.
void PrintTo(const SpellingCase& c, std::ostream* os) {
  *os << c.name;
}

class VtlOutputTest : public ::testing::TestWithParam<SpellingCase> {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_P(VtlOutputTest, WritesTheSampleDesignToTheByte) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("in.vtl"), out = dir.filePath("out.vtl");
  WriteBytes(design, GetParam().text);
  const ToolRun run = RunRender({design, out});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  // The comparison is byte for byte, so number format, separators and line ends all count, not
  // just the values.
  EXPECT_EQ(ReadBytes(out), SampleDesign());
}

// The first case shows that the writer's own form comes back unchanged. The others spell the same
// numbers differently: -3E2 for -300, 2.5E-1 for 0.25, 000 for 0.
INSTANTIATE_TEST_SUITE_P(
    Spellings, VtlOutputTest,
    ::testing::Values(
        SpellingCase{"AsWritten", SampleDesign()},
        SpellingCase{"CommasAndFieldsSpreadOverLines",
                     "2,0\r\n-300 , 150,6,255,0,-1\r\n450\r\n-75.5 6 65280 0 -1 1 0 2 0.25 2 "
                     "0 0 4 16711680 0 0 120.5 -60\r\n4\r\n16711680,0,0\r\n\r\n   \r\n"},
        SpellingCase{"ExponentsZerosAndBareLineFeeds",
                     "   2 0\n-3E2 1.5E+2 6 255 0 -1\n4.5E2 -7.55E1 6 65280 0 -1\n"
                     "1 0 2 2.5E-1 2\n0.0 000 4 16711680 0 0\n120.50 -60.0 4 16711680 0 0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortalis
