#include "ui/SecondClickGuard.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <algorithm>

namespace vortalis {

SecondClickGuard::SecondClickGuard(std::vector<QWidget*> windows) : windows_(std::move(windows)) {
  qApp->installEventFilter(this);
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    focusBefore_ = old;
    focusTakenBy_ = now;
  });
}

SecondClickGuard::~SecondClickGuard() {
  if (qApp) qApp->removeEventFilter(this);
}

bool SecondClickGuard::Guarded(const QWidget* window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

bool SecondClickGuard::MakesADoubleClick(const QPoint& at) const {
  return lastPress_.isValid() && lastPress_.elapsed() < QApplication::doubleClickInterval() &&
         (at - lastPressAt_).manhattanLength() <=
             QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

bool SecondClickGuard::eventFilter(QObject* watched, QEvent* event) {
  // Widgets only: the window system's own window objects pass the same events on to them. A
  // press reaches its window first, before Qt gives the control under it the focus.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      focusTakenBy_ = nullptr;
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
      // Shown while another of them is still up: the swap. Shown alone (at start-up), it is not.
      if (Guarded(widget) && std::any_of(windows_.begin(), windows_.end(), [&](QWidget* other) {
            return other != widget && other->isVisible();
          })) {
        shownInPlace_ = widget;
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      const bool second =
          shownInPlace_ && widget->window() == shownInPlace_ && MakesADoubleClick(at);
      // A third click as quick, and so on, belongs to the same clicking: the guard stays.
      if (!second) shownInPlace_ = nullptr;
      lastPress_.start();
      lastPressAt_ = at;
      if (!second) return false;
      dropRelease_ = widget;
      // Qt gives a control the focus on a press before any filter sees it; the keys must not go
      // to the control whose click was dropped either (a Space would print).
      if (focusTakenBy_ == widget && widget->window()->focusWidget() == widget) {
        if (focusBefore_ && focusBefore_->isVisible() &&
            focusBefore_->window() == widget->window()) {
          focusBefore_->setFocus(Qt::OtherFocusReason);
        } else {
          widget->clearFocus();
        }
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (dropRelease_ != widget) return false;
      dropRelease_ = nullptr;
      return true;
    default:
      return false;
  }
}

}  // namespace vortalis
