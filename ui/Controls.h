// Building controls at places given in twips, for the dialogs and help windows.
#pragma once

#include <QLabel>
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

// A transparent label that wraps its text.
inline QLabel* WrappingLabel(QWidget* parent, const char* name, const QString& text,
                             Qt::Alignment alignment, int left, int top, int width, int height) {
  auto* label = Placed(new QLabel(text, parent), name, left, top, width, height);
  label->setAlignment(alignment);
  label->setWordWrap(true);
  return label;
}

}  // namespace vortalis
