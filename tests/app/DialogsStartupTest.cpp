// The dialogs and help windows in the life of the program: About at start-up, the panel's
// buttons that open them, and the order in which shut-down closes them.
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "files/Recovery.h"
#include "tests/support/AppFixture.h"

namespace vortalis {
namespace {

using DialogsStartupTest = AppFixture;

TEST_F(DialogsStartupTest, StartingWithoutAFileShowsAboutOverTheReadyWindows) {
  bool others = false, about = false;
  // Runs while the modal window is up, so what is visible at that moment is noted here and checked
  // after Start returns.
  services.modalActions.push_back([&](QWidget& window) {
    about = window.isVisible();
    others = app->Vtl.isVisible() && app->Colors.isVisible() && app->Status.isVisible();
    window.close();  // its close box
  });
  Start();
  EXPECT_EQ(services.modalWindows, std::vector<std::string>{"About"});
  EXPECT_TRUE(about);
  EXPECT_TRUE(others);
  EXPECT_FALSE(app->About.isVisible());
  EXPECT_TRUE(app->Vtl.isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{&app->HelpForm, &app->AdvHelp, &app->CompHelp,
                                                    &app->ResizeVtl}) {
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  }
}

// What a crash left is offered first; the greeting follows whatever the answer.
TEST_F(DialogsStartupTest, StartingWithoutAFileShowsAboutAfterTheRecoveryOffer) {
  for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
    // Each round begins with fresh services, so messages and windows recorded earlier cannot upset
    // the counts of one below.
    services = ScriptedServices();
    Start();
    store().PenColor = 0xFFFFFF;
    // Places three points, at (60,100), (100,117) and (140,134); three is the count a Yes must
    // bring back.
    for (int i = 0; i < 3; ++i) PlacePointAt(60 + 40 * i, 100 + 17 * i);
    app.reset();  // ends as a crash ends it, without the clean exit

    services = ScriptedServices();
    services.messageAnswers = {answer};
    bool asked = false;
    // Reads the message list at the moment About opens: it is non-empty only if the recovery
    // question had already been put.
    services.modalActions.push_back([&](QWidget&) { asked = !services.messages.empty(); });
    Start();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, kRecoveryQuestion);
    // Yes restores the three points; No starts with an empty design, so the current point is 0.
    EXPECT_EQ(store().CurrentPoint, answer == MessageAnswer::Yes ? 3 : 0);
    EXPECT_EQ(services.modalWindows, std::vector<std::string>{"About"});
    EXPECT_TRUE(asked) << "About came before the offer";
  }
}

TEST_F(DialogsStartupTest, StartingWithAFileDoesNotShowAbout) {
  Start("spiral");
  // Counts only About, so another modal window recorded at start-up would not fail this test.
  EXPECT_EQ(std::count(services.modalWindows.begin(), services.modalWindows.end(), "About"), 0);
}

TEST_F(DialogsStartupTest, PanelButtonsOpenTheirWindows) {
  Start();
  // Start has already recorded About; without this the checks below would count it as opened by a
  // button.
  services.modalWindows.clear();

  Click(app->Status.Help);
  EXPECT_TRUE(app->HelpForm.isVisible());
  Click(app->HelpForm.Advanced);
  EXPECT_TRUE(app->AdvHelp.isVisible());
  EXPECT_TRUE(app->HelpForm.isVisible());
  // The advanced help takes exactly the place of the first help window, which stays open and is
  // visible again once the other closes.
  EXPECT_EQ(app->AdvHelp.geometry(), app->HelpForm.geometry());
  Click(app->AdvHelp.CloseHelp);
  EXPECT_FALSE(app->AdvHelp.isVisible());
  EXPECT_TRUE(app->HelpForm.isVisible());
  app->HelpForm.close();  // its close box
  EXPECT_FALSE(app->HelpForm.isVisible());
  EXPECT_TRUE(services.modalWindows.empty()) << "the help windows are not modal";

  Click(app->Status.AboutIt);
  Click(app->Status.ResizeIt);
  EXPECT_EQ(services.modalWindows, (std::vector<std::string>{"About", "ResizeVtl"}));
}

TEST_F(DialogsStartupTest, HelpCloseButtonsHideTheirWindows) {
  Start();
  for (HelpWindow* help :
       std::initializer_list<HelpWindow*>{&app->HelpForm, &app->AdvHelp, &app->CompHelp}) {
    help->show();
    Click(help->CloseHelp);
    EXPECT_FALSE(help->isVisible()) << help->objectName().toStdString();
  }
}

// Notes the windows in the order they are hidden.
class HideRecorder : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) hidden.push_back(watched->objectName().toStdString());
    // False passes the event on to the window, so recording does not change how it hides.
    return false;
  }
  std::vector<std::string> hidden;
};

TEST_F(DialogsStartupTest, ClosingTheDrawingWindowClosesTheOthersInOrder) {
  Start();
  HideRecorder recorder;
  for (QWidget* w :
       std::initializer_list<QWidget*>{&app->Colors, &app->Status, &app->HelpForm, &app->AdvHelp,
                                       &app->CompHelp, &app->About, &app->ResizeVtl}) {
    // Qt sends a hide event only to a window that was shown, so each one must be visible before
    // the close for its name to be recorded.
    w->show();
    w->installEventFilter(&recorder);
  }
  app->Vtl.close();
  // The close is handled before the call returns, so the list is complete here. The drawing window
  // is not watched, so its own hiding is checked separately.
  EXPECT_EQ(recorder.hidden, (std::vector<std::string>{"Colors", "Status", "HelpForm", "AdvHelp",
                                                       "CompHelp", "About", "ResizeVtl"}));
  EXPECT_FALSE(app->Vtl.isVisible());
}

}  // namespace
}  // namespace vortalis
