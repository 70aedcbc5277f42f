/*
 * Builds the parts the help windows have in common and gives derived classes two builders,
 * Instruction and Button, for adding their own. The window's plain font passes down to the labels,
 * while Button sets the bold one itself. The parts are children of the window, which deletes them.
 */
#include "ui/HelpWindow.h"

#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Icons.h"

namespace vortalis {

namespace {
// The title is centred on the window and leaves the top right to the notice.
constexpr int kNoticeWidth = 1395;
constexpr int kTitleHeight = 585;  // its line reaches a little into the first row
}  // namespace

// The frame is read only during construction, so a derived class may pass a temporary.
HelpWindow::HelpWindow(const HelpWindowFrame& frame)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName(frame.name);
  setWindowTitle(frame.caption);
  setWindowIcon(HelpIcon());
  setFont(PanelFont(false));
  setFixedSize(Px(frame.width), Px(frame.height));
  move(Px(frame.left), Px(frame.top));

  const int noticeLeft = frame.width - kNoticeWidth - 120;
  // The title gets the same margin on the left as the notice needs on the right. At a width of
  // 7440 the notice starts at 5925 and the title runs from 1515 to 5925, centred on 3720. The
  // width has to exceed 3030, or the title has no room.
  const int titleLeft = frame.width - noticeLeft;
  Title = WrappingLabel(this, "Label1", frame.title, Qt::AlignCenter, titleLeft, 0,
                        noticeLeft - titleLeft, kTitleHeight);
  Title->setFont(TitleFont(frame.titlePoints));
  Notice = WrappingLabel(this, "Label2", QStringLiteral("Vortalis " VORTALIS_VERSION),
                         Qt::AlignRight | Qt::AlignTop, noticeLeft, 90, kNoticeWidth, 420);
  CloseHelp = Button("CloseHelp", "Close", frame.closeLeft, frame.closeTop);
}

QLabel* HelpWindow::Instruction(const char* name, int left, int top, int height,
                                const QString& text) {
  return WrappingLabel(this, name, text, Qt::AlignLeft | Qt::AlignTop, left, top, kColumnWidth,
                       height);
}

QPushButton* HelpWindow::Button(const char* name, const char* caption, int left, int top) {
  auto* button = FlatButton(Placed(new QPushButton(caption, this), name, left, top, 1305, 405));
  button->setFont(PanelFont());
  return button;
}

}  // namespace vortalis
