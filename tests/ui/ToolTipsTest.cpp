// Every control of the control panel and of the composite window says what it does when the
// pointer rests on it, and the controls with a shortcut name its keys.
#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <string>

#include "tests/support/AppFixture.h"
#include "ui/CompostWindow.h"
#include "ui/StatusWindow.h"

namespace vortalis {
namespace {

// The keys each control's tooltip ends with; every other control names none.
const std::map<std::string, std::string> kKeysOf = {
    {"Status/ClearIt", "(Ctrl+N)"},
    {"Status/UndoIt", "(Ctrl+Z)"},
    {"Status/Redo", "(Ctrl+Shift+Z or Ctrl+Y)"},
    {"Status/LoadIt", "(Ctrl+O)"},
    {"Status/Save", "(Ctrl+S)"},
    {"Status/SaveBitMap", "(Ctrl+E)"},
    {"Status/PrintIt", "(Ctrl+P)"},
    {"Status/Help", "(F1)"},
    {"Compost/LoadItComp", "(Ctrl+O)"},
    {"Compost/HelpComp", "(F1)"},
};

TEST(ToolTips, EveryControlSaysWhatItDoesAndItsShortcut) {
  EnsureApplication();
  StatusWindow status;
  CompostWindow compost;
  int controls = 0, withKeys = 0;
  for (QWidget* window : std::initializer_list<QWidget*>{&status, &compost}) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
      // Qt's own parts inside a control carry no name of ours.
      if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) continue;
      const std::string name =
          window->objectName().toStdString() + "/" + control->objectName().toStdString();
      const QString tip = control->toolTip();
      ++controls;
      EXPECT_GE(tip.size(), 12) << name << ": " << tip.toStdString();
      const auto keys = kKeysOf.find(name);
      if (keys != kKeysOf.end()) {
        ++withKeys;
        EXPECT_TRUE(tip.endsWith(QString::fromStdString(keys->second)))
            << name << ": " << tip.toStdString();
      } else {
        EXPECT_FALSE(tip.contains("Ctrl+") || tip.contains("(F1)")) << name;
      }
    }
  }
  EXPECT_EQ(controls, 27 + 8);  // the panel's controls and the composite window's
  EXPECT_EQ(withKeys, static_cast<int>(kKeysOf.size()));
}

}  // namespace
}  // namespace vortalis
