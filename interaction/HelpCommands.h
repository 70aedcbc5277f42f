// Opening the help windows and the About window.
#pragma once

namespace vortalis {

struct App;

// The help windows are not modal: drawing goes on while one is open.
void ShowHelp(App& app);
void ShowAdvancedHelp(App& app);  // over HelpForm, which stays open underneath
void ShowCompositeHelp(App& app);

// Modal; returns when its close box has closed it.
void ShowAbout(App& app);

}  // namespace vortalis
