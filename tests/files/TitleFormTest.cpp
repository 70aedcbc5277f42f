// Titles of designs, the Load dialog's offer, and the one file error message.
#include "files/FileErrors.h"
#include "files/FileNames.h"
#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

// The rows pin the edges of ProperFileTitle: "rose.bak.vtl" loses everything from its first point,
// ".vtl" has nothing before it and gives an empty title, and a path keeps its folders, so the
// capital falls on the drive letter.
TEST(TitleForm, CutAtTheFirstPointLowerCasedWithACapital) {
  const struct {
    const char* text;
    const char* title;
  } cases[] = {
      {"ROSE.VTL", "Rose"},
      {"rose", "Rose"},
      {"A.VTL", "a"},  // one character stays lower case
      {"(untitled)", "(untitled)"},
      {".vtl", ""},
      {"", ""},
      {"rose.bak.vtl", "Rose"},
      {"C:\\DESIGNS\\ROSE.VTL", "C:\\designs\\rose"},
      {"ÉTÉ.VTL", "Été"},
  };
  // Streaming the input names the failing row, since all rows share this one expectation.
  for (const auto& c : cases) EXPECT_EQ(ProperFileTitle(c.text), c.title) << c.text;
}

class FileNames : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Start();
    // Marker values let a test tell a field left alone from one written again.
    store().LoadTitle = "Before";
    store().LoadDialogPath = "Before.vtl";
    // Cleared after Start(), so that the tests count only what their own call causes.
    services.beeps = 0;
    services.messages.clear();
  }
};

TEST_F(FileNames, RememberedTitleBecomesTheLoadDialogsOffer) {
  RememberTitle(*app, "Rose");
  EXPECT_EQ(store().DesignTitle, "Rose");
  EXPECT_EQ(store().LoadTitle, "Rose");
  EXPECT_EQ(store().LoadDialogPath, "Rose.vtl");
}

TEST_F(FileNames, UntitledIsRememberedAsTheDesignsTitleOnly) {
  // A real title goes in first, so that the change to kUntitled shows.
  store().DesignTitle = "Rose";
  RememberTitle(*app, kUntitled);
  EXPECT_EQ(store().DesignTitle, kUntitled);
  EXPECT_EQ(store().LoadTitle, "Before");
  EXPECT_EQ(store().LoadDialogPath, "Before.vtl");
}

TEST_F(FileNames, FileErrorBeepsAndShowsTheOneMessage) {
  ReportFileError(*app, "Save Vortalis File");
  EXPECT_EQ(services.beeps, 1);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text,
            "This file cannot be accessed or created with the name given.");
  // The caller's text follows "Vortalis " unchanged, hence the name twice.
  EXPECT_EQ(services.messages[0].title, "Vortalis Save Vortalis File");
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::Ok);
}

}  // namespace
}  // namespace vortalis
