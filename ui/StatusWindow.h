// The control panel: the settings for the next strokes and every command button. A view only:
// its controls carry the names the commands use, and their signals are wired by the app.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include "core/DesignStore.h"
#include "ui/ColorBox.h"

namespace vortalis {

inline constexpr const char* kMouseControlledCaption = "Status                    Mouse Controlled";
inline constexpr const char* kKeyboardControlledCaption =
    "Status                 Keyboard Controlled";

// An option button's value: -1 when chosen, 0 otherwise.
inline Logical OptionValue(const QRadioButton* option) {
  return option->isChecked() ? kTrue : kFalse;
}

class StatusWindow : public QWidget {
  Q_OBJECT

 public:
  StatusWindow();

  QPushButton* ClearIt;
  QPushButton* Composite;
  QLabel* PartsLabel;  // Label2
  QPushButton* UndoIt;
  QPushButton* Redo;
  QPushButton* LoadIt;
  QPushButton* UndoAll;
  QPushButton* RedoAll;
  QPushButton* Save;
  QLineEdit* ShowRepeats;
  QScrollBar* Repeats;
  QGroupBox* ConnectFrame;  // Clabel
  QRadioButton* ConnectYes;
  QRadioButton* ConnectNo;
  QGroupBox* StyleFrame;  // Slabel
  QRadioButton* RegularStyle;
  QRadioButton* Swastika;
  QPushButton* Break;
  QLabel* ForeLabel;  // Label1
  ColorBox* ShowColor;
  QPushButton* SaveBitMap;
  QPushButton* Help;
  QPushButton* PrintIt;
  QLabel* BackLabel;  // Label3
  ColorBox* Background;
  QPushButton* ResizeIt;
  QPushButton* AboutIt;

 protected:
  void closeEvent(QCloseEvent* event) override;  // the panel cannot be closed
  void changeEvent(QEvent* event) override;

 private:
  // The part count is shown in a box that takes no input, in the colour of the panel's text,
  // which follows the desktop's colours when they change (a dark mode turned on).
  void ShowPartsLikeText();
  // What each control does, with its shortcut when it has one.
  void SetToolTips();
  void NameForScreenReaders();
};

}  // namespace vortalis
