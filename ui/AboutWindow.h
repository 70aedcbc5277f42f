// The About window: what the program is, its version and licence, inside a framed rectangle.
// It has no buttons; its close box is the only way out.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <array>

namespace vortalis {

class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  AboutWindow();

  QFrame* Border;                  // Shape1
  std::array<QLabel*, 9> Lines{};  // Label1 to Label9
};

}  // namespace vortalis
