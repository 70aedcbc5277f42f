// The scroll bars that set a number on the panel and the composite window: the part count and
// the piece's size. They run backwards (the value is minus what they set, so the top arrow
// raises it); the keys reach them, the focus shows on them, and a screen reader speaks the
// number they set rather than their value.
#pragma once

#include <QScrollBar>
#include <QString>

namespace vortalis {

class PanelScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  // spoken: the number a value stands for, and its text.
  using Spoken = double (*)(int value);
  using SpokenText = QString (*)(double number);
  PanelScrollBar(QWidget* parent, Spoken spoken, SpokenText text);

  double SpokenValue() const { return spoken_(value()); }
  double SpokenMinimum() const;
  double SpokenMaximum() const;
  QString SpokenValueText() const { return text_(SpokenValue()); }
  // Sets the value whose number is nearest to the one given.
  void SetSpokenValue(double number);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Spoken spoken_;
  SpokenText text_;
};

}  // namespace vortalis
