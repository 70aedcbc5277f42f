// What the three help windows share: a fixed frame, the help icon, a centred title, the maker's
// notice at the top right, instruction labels in two columns and a "Close" button. Not modal.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace vortalis {

// Place and looks of one help window; places and sizes in twips.
struct HelpWindowFrame {
  const char* name;
  const char* caption;
  int left, top, width, height;  // the client area
  const char* title;
  int titlePoints;
  int closeLeft, closeTop;  // the "Close" button
};

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(const HelpWindowFrame& frame);

  QLabel* Title;   // Label1
  QLabel* Notice;  // Label2, the maker's notice
  QPushButton* CloseHelp;

 protected:
  static constexpr int kColumnWidth = 3495;
  // Where the columns of HelpForm and CompHelp begin; AdvHelp's sit a little further left.
  static constexpr int kLeftColumn = 165;
  static constexpr int kRightColumn = 3855;

  // An instruction label of one column, in the instructions' font.
  QLabel* Instruction(const char* name, int left, int top, int height, const QString& text);

  // One instruction label of a window: the member that keeps it, its name, column, top and
  // height in twips, and its text.
  template <typename Window>
  struct Note {
    QLabel* Window::*member;
    const char* name;
    int left, top, height;
    const char* text;
  };
  template <typename Window, std::size_t n>
  static void AddNotes(Window* window, const Note<Window> (&notes)[n]) {
    for (const Note<Window>& note : notes) {
      window->*note.member = window->Instruction(note.name, note.left, note.top, note.height,
                                                 QString::fromUtf8(note.text));
    }
  }
  // A flat button in the buttons' font, the size of "Close".
  QPushButton* Button(const char* name, const char* caption, int left, int top);
};

}  // namespace vortalis
