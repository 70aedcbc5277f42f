// The control panel and the composite window take each other's place on the screen: a button
// of one that swaps them leaves a control of the other under the mouse, and the second click of
// a double-click would run it (the panel's "Back" box or Print under the composite window's
// OK). A press in the window just shown in the other's place, where and when it makes a
// double-click with the press before, is taken for that second click and dropped, with its
// release; so is a third as quick, and so on.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace vortalis {

class SecondClickGuard : public QObject {
 public:
  explicit SecondClickGuard(std::vector<QWidget*> windows);
  ~SecondClickGuard() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Guarded(const QWidget* window) const;
  bool MakesADoubleClick(const QPoint& at) const;

  std::vector<QWidget*> windows_;
  QElapsedTimer lastPress_;
  QPoint lastPressAt_;              // on the screen
  QPointer<QWidget> shownInPlace_;  // shown in the other's place since the last press
  QPointer<QWidget> dropRelease_;   // the control whose press was dropped
  QPointer<QWidget> focusBefore_;   // where the keys went before the last change of focus
  QPointer<QWidget> focusTakenBy_;  // the control that took the focus since the press began
};

}  // namespace vortalis
