// Building controls at places given in twips, for the dialogs and help windows.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "ui/Twips.h"

namespace vortalis {

// Names the control and puts it at left, top with the given size, all in twips.
template <typename Control>
Control* Placed(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(PxRect(left, top, width, height));
  return control;
}

// A flat button that still reads as a button: Qt draws flat buttons with no frame at all, so a
// thin border in the window's colours takes its place.
inline QPushButton* FlatButton(QPushButton* button) {
  button->setFlat(true);
  button->setStyleSheet(
      "QPushButton { border: 1px solid palette(dark); background: palette(window); }"
      "QPushButton:pressed { background: palette(midlight); }"
      "QPushButton:focus { border-color: palette(highlight); }");
  return button;
}

// A transparent label that wraps its text.
inline QLabel* WrappingLabel(QWidget* parent, const char* name, const QString& text,
                             Qt::Alignment alignment, int left, int top, int width, int height) {
  auto* label = Placed(new QLabel(text, parent), name, left, top, width, height);
  label->setAlignment(alignment);
  label->setWordWrap(true);
  return label;
}

}  // namespace vortalis
