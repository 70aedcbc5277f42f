// The program's keyboard shortcuts: the keys of each, as the desktop names them, and the actions
// that carry them on the windows. What a shortcut runs is wired by the app.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <initializer_list>

namespace vortalis {

enum class Shortcut { Undo, Redo, ClearDesign, Load, Save, SaveBitmap, Print, Help, Close };

inline constexpr Shortcut kShortcuts[] = {
    Shortcut::Undo,       Shortcut::Redo,  Shortcut::ClearDesign, Shortcut::Load,  Shortcut::Save,
    Shortcut::SaveBitmap, Shortcut::Print, Shortcut::Help,        Shortcut::Close,
};

// Every key of a shortcut: the program's own keys first, then any other key the desktop's
// standard binding adds for the same thing.
QList<QKeySequence> ShortcutKeys(Shortcut shortcut);

// The program's own keys as the user reads them: "Ctrl+Shift+Z or Ctrl+Y".
QString ShortcutText(Shortcut shortcut);

// A tooltip: what a control does, then its keys in brackets.
QString ToolTipWith(const char* whatItDoes, Shortcut shortcut);

// An action with the shortcut's keys, active while any of the given windows is the active one.
// The owner keeps it.
QAction* ShortcutAction(Shortcut shortcut, QObject* owner, std::initializer_list<QWidget*> windows);

}  // namespace vortalis
