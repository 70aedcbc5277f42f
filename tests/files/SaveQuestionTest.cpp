// The save question before Exit, Clear Design and Load: its three answers, for a design never
// saved (Yes goes through the Save dialog) and for one saved before (Yes writes straight on).
#include <gtest/gtest.h>

#include <optional>

#include "tests/files/FileCommandsFixture.h"

namespace vortalis {
namespace {

enum class Command { Exit, Clear, Load };

struct AnswerCase {
  const char* label;
  bool savedBefore;  // saved once as rose.vtl with two points
  bool modified;     // then one more point, unsaved
  std::optional<MessageAnswer> answer;
  bool saveDialogChooses;  // never saved, Yes: the Save dialog picks new.vtl, else is cancelled
  bool proceeds;
  int pointsInSaveFile;  // what rose.vtl or new.vtl holds afterwards; -1: no such file
};

// Test output names the case rather than dumping its bytes.
std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
  return out << c.label;
}

const AnswerCase kAnswers[] = {
    {"NeverSavedYesSaveCancelled", false, true, MessageAnswer::Yes, false, false, -1},
    {"NeverSavedYesSaveChosen", false, true, MessageAnswer::Yes, true, true, 3},
    {"NeverSavedNo", false, true, MessageAnswer::No, false, true, -1},
    {"NeverSavedCancel", false, true, MessageAnswer::Cancel, false, false, -1},
    {"SavedYes", true, true, MessageAnswer::Yes, false, true, 3},
    {"SavedNo", true, true, MessageAnswer::No, false, true, 2},
    {"SavedCancel", true, true, MessageAnswer::Cancel, false, false, 2},
    {"SavedUnchanged", true, false, std::nullopt, false, true, 2},
};

// The case's name, and the command's name in the question's title.
struct CommandText {
  const char* name;
  const char* action;
};

CommandText TextOf(Command command) {
  static const CommandText kTexts[] = {
      {"Exit", "Exit"}, {"Clear", "Clear Design"}, {"Load", "Load New File"}};
  return kTexts[static_cast<int>(command)];
}

class SaveQuestionTest : public FileCommandsFixture,
                         public ::testing::WithParamInterface<std::tuple<Command, AnswerCase>> {};

TEST_P(SaveQuestionTest, AnswerDecidesWhetherTheCommandGoesOn) {
  const auto [command, c] = GetParam();
  const std::string otherFile = WriteDesign("other.vtl", 5);
  const std::string saveFile = Path(c.savedBefore ? "rose.vtl" : "new.vtl");
  Start();
  Draw(2);
  if (c.savedBefore) {
    services.dialogAnswers.push_back(Chosen(saveFile));
    Click(app->Status.Save);
    ASSERT_FALSE(store().Modified);
    ASSERT_EQ(HeaderCount(saveFile), 2);
  }
  if (c.modified) Draw(1);
  const int pointsBefore = store().CurrentPoint;
  services.messages.clear();
  services.dialogs.clear();
  services.beeps = 0;

  if (command == Command::Load) services.dialogAnswers.push_back(Chosen(otherFile));
  if (c.answer) services.messageAnswers.push_back(*c.answer);
  if (c.saveDialogChooses) services.dialogAnswers.push_back(Chosen(saveFile));
  switch (command) {
    case Command::Exit:
      app->Vtl.close();
      break;
    case Command::Clear:
      Click(app->Status.ClearIt);
      break;
    case Command::Load:
      Click(app->Status.LoadIt);
      break;
  }

  if (c.modified) {
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              std::string("Do you want to save this version of the file ") +
                  (c.savedBefore ? "Rose" : "(untitled)") + "?");
    EXPECT_EQ(services.messages[0].title, std::string("Vortalis: ") + TextOf(command).action);
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNoCancel);
  } else {
    EXPECT_TRUE(services.messages.empty());
  }

  const bool throughSaveDialog = !c.savedBefore && c.answer == MessageAnswer::Yes;
  int saveDialogs = 0;
  for (const FileDialogRequest& request : services.dialogs) {
    if (request.title != "Save Vortalis File") continue;
    ++saveDialogs;
    EXPECT_EQ(request.fileName, "File1.vtl");
    EXPECT_EQ(request.kind, FileDialogKind::Save);
  }
  EXPECT_EQ(saveDialogs, throughSaveDialog ? 1 : 0);
  EXPECT_EQ(services.beeps, throughSaveDialog && !c.saveDialogChooses ? 1 : 0);
  EXPECT_EQ(HeaderCount(saveFile), c.pointsInSaveFile);

  switch (command) {
    case Command::Exit:
      EXPECT_EQ(app->Vtl.isVisible(), !c.proceeds);
      EXPECT_EQ(app->Colors.isVisible(), !c.proceeds);
      EXPECT_EQ(app->Status.isVisible(), !c.proceeds);
      EXPECT_EQ(store().CurrentPoint, pointsBefore);
      break;
    case Command::Clear:
      EXPECT_EQ(store().CurrentPoint, c.proceeds ? 0 : pointsBefore);
      break;
    case Command::Load:
      EXPECT_EQ(store().CurrentPoint, c.proceeds ? 5 : pointsBefore);
      // The chosen file is named before the question, whatever the answer.
      EXPECT_EQ(store().DesignTitle, "Other");
      EXPECT_EQ(store().LoadPath, otherFile);
      break;
  }
  if (!c.proceeds) {
    EXPECT_EQ(store().Modified, c.modified);
  }
}

std::string CaseName(const ::testing::TestParamInfo<SaveQuestionTest::ParamType>& info) {
  return std::string(TextOf(std::get<0>(info.param)).name) + std::get<1>(info.param).label;
}

INSTANTIATE_TEST_SUITE_P(ExitClearLoad, SaveQuestionTest,
                         ::testing::Combine(::testing::Values(Command::Exit, Command::Clear,
                                                              Command::Load),
                                            ::testing::ValuesIn(kAnswers)),
                         CaseName);

}  // namespace
}  // namespace vortalis
