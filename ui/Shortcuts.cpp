/*
 * Keeps one table that ties each shortcut to its own keys and to the desktop's standard binding.
 * Actions get both sets of keys, while the text shown to users is built from the program's own
 * keys alone, so it reads the same whatever the desktop adds.
 */
#include "ui/Shortcuts.h"

#include <QWidget>

namespace vortalis {

namespace {

struct ShortcutKeySet {
  Shortcut shortcut;
  QKeySequence::StandardKey standard;  // UnknownKey: the desktop has none for it
  // With one key given, the second entry is null, and OwnKeys skips it.
  const char* own[2];                  // the program's keys, whatever the desktop's binding
};

// Ctrl+E has no standard binding; the others are the desktop's keys for the same thing.
constexpr ShortcutKeySet kKeySets[] = {
    {Shortcut::Undo, QKeySequence::Undo, {"Ctrl+Z"}},
    {Shortcut::Redo, QKeySequence::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"}},
    {Shortcut::ClearDesign, QKeySequence::New, {"Ctrl+N"}},
    {Shortcut::Load, QKeySequence::Open, {"Ctrl+O"}},
    {Shortcut::Save, QKeySequence::Save, {"Ctrl+S"}},
    {Shortcut::SaveBitmap, QKeySequence::UnknownKey, {"Ctrl+E"}},
    {Shortcut::Print, QKeySequence::Print, {"Ctrl+P"}},
    {Shortcut::Help, QKeySequence::HelpContents, {"F1"}},
    {Shortcut::Close, QKeySequence::Quit, {"Ctrl+Q"}},
};

const ShortcutKeySet& KeySet(Shortcut shortcut) {
  for (const ShortcutKeySet& set : kKeySets) {
    if (set.shortcut == shortcut) return set;
  }
  // Reached only by a shortcut without a row in the table, which would then get Undo's keys: a new
  // enumerator needs a row too.
  return kKeySets[0];
}

QList<QKeySequence> OwnKeys(const ShortcutKeySet& set) {
  QList<QKeySequence> keys;
  for (const char* key : set.own) {
    if (key) keys << QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText);
  }
  return keys;
}

}  // namespace

QList<QKeySequence> ShortcutKeys(Shortcut shortcut) {
  const ShortcutKeySet& set = KeySet(shortcut);
  QList<QKeySequence> keys = OwnKeys(set);
  if (set.standard != QKeySequence::UnknownKey) {
    for (const QKeySequence& key : QKeySequence::keyBindings(set.standard)) {
      // A key in both sets, such as Ctrl+Z where the desktop also binds it to Undo, is listed
      // once, in its place among the own keys.
      if (!keys.contains(key)) keys << key;
    }
  }
  return keys;
}

QString ShortcutText(Shortcut shortcut) {
  QStringList names;
  for (const QKeySequence& key : OwnKeys(KeySet(shortcut))) {
    names << key.toString(QKeySequence::NativeText);
  }
  return names.join(QStringLiteral(" or "));
}

QString ToolTipWith(const char* whatItDoes, Shortcut shortcut) {
  // Both texts go in with one arg call, so a "%2" inside the first is not taken for a placeholder.
  return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(whatItDoes), ShortcutText(shortcut));
}

QAction* ShortcutAction(Shortcut shortcut, QObject* owner,
                        std::initializer_list<QWidget*> windows) {
  auto* action = new QAction(owner);
  action->setShortcuts(ShortcutKeys(shortcut));
  action->setShortcutContext(Qt::WindowShortcut);
  // Adding the action to a window does not pass on ownership, so several windows can share it.
  for (QWidget* window : windows) window->addAction(action);
  return action;
}

}  // namespace vortalis
