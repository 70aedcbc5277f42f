/*
 * Paints a push button in two passes: the style draws it without text, then the caption is drawn
 * over it, centred and word-wrapped within the contents area.
 */
#include "ui/WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vortalis {

WrappingButton::WrappingButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();  // the style would draw it on one line
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // The colour group is picked by hand, so a disabled button's caption looks disabled.
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace vortalis
