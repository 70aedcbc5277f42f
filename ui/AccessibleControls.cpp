/*
 * Gives Qt's accessibility layer descriptions of a few widget classes, and news of changed window
 * titles. Describe is registered as a factory: it returns a new description for a class it knows,
 * or null, which leaves the object to Qt's other means. The descriptions keep no values of their
 * own but ask the live widget at each call. Title changes take a separate way, through an event
 * filter on the application.
 */
#include "ui/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cmath>

#include "ui/AboutWindow.h"
#include "ui/ColorBox.h"
#include "ui/PanelScrollBar.h"
#include "ui/ResizeWindow.h"

namespace vortalis {

namespace {

class ScrollBarDescription : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ScrollBarDescription(PanelScrollBar* bar)
      : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the exact base is needed: the value interface is the second base and lies at
    // another address than the object, and the caller turns the void pointer straight back into
    // that type.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Bar().SpokenValueText();
    return QAccessibleWidget::text(kind);
  }
  QVariant currentValue() const override { return Bar().SpokenValue(); }
  void setCurrentValue(const QVariant& value) override { Bar().SetSpokenValue(value.toDouble()); }
  QVariant maximumValue() const override { return Bar().SpokenMaximum(); }
  QVariant minimumValue() const override { return Bar().SpokenMinimum(); }
  QVariant minimumStepSize() const override {
    const int count = Bar().maximum() - Bar().minimum();
    // One step of the bar in spoken units: 50 steps over a spoken range of 10 to 60 give 50 / 50 =
    // 1. A bar with no range gives 0 instead of dividing by zero.
    return count > 0 ? (Bar().SpokenMaximum() - Bar().SpokenMinimum()) / count : 0.0;
  }

 private:
  // The cast holds because the constructor accepts nothing but a PanelScrollBar.
  PanelScrollBar& Bar() const { return *static_cast<PanelScrollBar*>(widget()); }
};

class ColorBoxDescription : public QAccessibleWidget {
 public:
  explicit ColorBoxDescription(ColorBox* box)
      : QAccessibleWidget(box, box->TakesKeys() ? QAccessible::Button : QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Description) return QAccessibleWidget::text(kind);
    // Read from the palette at each call, so the text follows the colour as it changes.
    const QColor shown = Box().palette().color(QPalette::Window);
    return QStringLiteral("%1. Now red %2, green %3, blue %4.")
        .arg(Box().toolTip())
        .arg(shown.red())
        .arg(shown.green())
        .arg(shown.blue());
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Box().TakesKeys()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    // Tested again here, since a caller can ask for an action by name without it having been
    // listed.
    if (name == pressAction() && Box().TakesKeys()) {
      emit Box().clicked();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  ColorBox& Box() const { return *static_cast<ColorBox*>(widget()); }
};

// The windows that hold all input while they are open, as dialogs do.
class DialogDescription : public QAccessibleWidget {
 public:
  explicit DialogDescription(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
  }
};

QAccessibleInterface* Describe(const QString&, QObject* object) {
  if (auto* bar = qobject_cast<PanelScrollBar*>(object)) return new ScrollBarDescription(bar);
  if (auto* box = qobject_cast<ColorBox*>(object)) return new ColorBoxDescription(box);
  if (auto* about = qobject_cast<AboutWindow*>(object)) return new DialogDescription(about);
  if (auto* resize = qobject_cast<ResizeWindow*>(object)) return new DialogDescription(resize);
  return nullptr;
}

// A window's caption is its name to a screen reader, and some captions say what the keys do
// now (mouse or keyboard control). Qt tells readers of no caption change: this does.
class CaptionChanges : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // The filter sits on the application and so sees events of many kinds of object: the widget
    // test must come before the cast.
    if (event->type() == QEvent::WindowTitleChange && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow()) {
      QAccessibleEvent changed(object, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&changed);
    }
    // False lets the event go on to its receiver.
    return false;
  }
};

}  // namespace

// Call this once the application object exists: the flag is set either way, so a later call would
// not add the filter.
void InstallAccessibleControls() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Describe);
  QCoreApplication* application = QCoreApplication::instance();
  // The application is the filter's parent and deletes it.
  if (application) application->installEventFilter(new CaptionChanges(application));
}

}  // namespace vortalis
