// The composite window: it takes the control panel's place while a saved design is inserted as a
// piece. A view only: its controls carry the names the commands use; the app wires their signals.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <string>

namespace vortalis {

inline constexpr const char* kCompostCaption = "Composite (From File)";

class CompostWindow : public QWidget {
  Q_OBJECT

 public:
  CompostWindow();

  QPushButton* LoadItComp;
  QPushButton* RedoComp;
  QLabel* SizeLabel;  // Label1
  QLineEdit* ShowSize;
  QScrollBar* SizeBar;  // minus the size in steps of 0.05; the top arrow raises the size
  QPushButton* HelpComp;
  QPushButton* OK;
  QPushButton* CancelComp;

  // The file offered for the next piece; kept between openings, empty after a failed read.
  std::string CompositePath;

 protected:
  void closeEvent(QCloseEvent* event) override;  // left only through OK or Cancel

 private:
  // What each control does, with its shortcut when it has one.
  void SetToolTips();
};

}  // namespace vortalis
