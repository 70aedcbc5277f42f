#include "ui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace vortalis {

namespace {

// The frame a window manager adds is not known before the window is mapped: a title bar above
// and a thin border elsewhere.
constexpr int kBorder = 4;

int TitleBar(const QWidget& window) {
  return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + kBorder;
}

}  // namespace

void KeepOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int top = window.windowFlags().testFlag(Qt::FramelessWindowHint) ? 0 : TitleBar(window);
  const int side = top > 0 ? kBorder : 0;
  // The room a window's own area has inside the free area, its frame around it.
  const QRect room = area.adjusted(side, top, -side, -side);
  if (room.isEmpty()) return;
  if (qobject_cast<QDialog*>(&window)) {
    // A dialog places itself, within the screen, once it is shown; moved now, it would keep
    // this place instead of its own beside the window it belongs to. Its size is what may not
    // fit.
    if (window.minimumSize() != window.maximumSize()) {
      const QSize fitting = window.size().boundedTo(room.size()).expandedTo(window.minimumSize());
      if (fitting != window.size()) window.resize(fitting);
    }
    return;
  }
  QRect place = window.geometry();
  if (room.contains(place)) return;
  place.moveRight(std::min(place.right(), room.right()));
  place.moveBottom(std::min(place.bottom(), room.bottom()));
  place.moveLeft(std::max(place.left(), room.left()));
  place.moveTop(std::max(place.top(), room.top()));
  // Too tall for its title bar too: the buttons at the bottom matter more than all of the title,
  // which may go up behind the screen's top as far as the window's own top.
  if (place.height() > room.height()) {
    place.moveBottom(room.bottom());
    if (place.top() < area.top()) place.moveTop(area.top());
  }
  window.move(place.topLeft());
}

ScreenFit::ScreenFit() {
  qApp->installEventFilter(this);
}

ScreenFit::~ScreenFit() {
  if (qApp) qApp->removeEventFilter(this);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && !widget->windowFlags().testFlag(Qt::ToolTip) &&
        !widget->windowFlags().testFlag(Qt::Popup)) {
      KeepOnScreen(*widget);
    }
  }
  return false;
}

}  // namespace vortalis
