/*
 * Builds a fixed-size panel of buttons, colour boxes, option buttons and a part-count scroll bar,
 * laid out in twips. The constructor creates the controls first, then chains their focus order and
 * gives them tooltips and accessible names, since those steps use the finished pointers.
 * Afterwards the panel reacts by itself to two events: it ignores requests to close, and it
 * recolours the part count when its palette changes.
 */
#include "ui/StatusWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPalette>

#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/PanelScrollBar.h"
#include "ui/Shortcuts.h"
#include "ui/Twips.h"

namespace vortalis {

namespace {

// The position and size are in twips, relative to the parent's top left corner.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top,
                    int width, int height) {
  return FlatButton(Placed(new QPushButton(caption, parent), name, left, top, width, height));
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, Qt::Alignment alignment,
              int left, int top, int width, int height) {
  auto* label = Placed(new QLabel(caption, parent), name, left, top, width, height);
  label->setAlignment(alignment);
  return label;
}

}  // namespace

// The control members have no initial values, so each must be assigned here before anything reads
// it. Their Qt parents, this window or one of the two group boxes, own the controls and delete
// them.
StatusWindow::StatusWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Status");
  setWindowTitle(kMouseControlledCaption);
  setFont(PanelFont());
  // Px divides by 15 and drops the remainder: 3690 by 2730 twips gives 246 by 182 pixels.
  setFixedSize(Px(3690), Px(2730));
  move(Px(75), Px(3765));

  ClearIt = Button(this, "ClearIt", "Clear/Start Over", 45, 30, 1605, 300);
  Composite = Button(this, "Composite", "Composite", 1725, 30, 1125, 300);
  PartsLabel =
      Label(this, "Label2", "Number of Parts", Qt::AlignHCenter | Qt::AlignTop, 2925, 45, 660, 660);
  PartsLabel->setWordWrap(true);
  UndoIt = Button(this, "UndoIt", "Undo", 45, 390, 940, 300);
  Redo = Button(this, "Redo", "Redo", 1065, 390, 940, 300);
  LoadIt = Button(this, "LoadIt", "Load", 2130, 390, 720, 300);
  UndoAll = Button(this, "UndoAll", "Undo All", 45, 750, 940, 300);
  RedoAll = Button(this, "RedoAll", "Redo All", 1065, 750, 940, 300);
  Save = Button(this, "Save", "Save", 2130, 750, 720, 300);

  ShowRepeats = Placed(new QLineEdit(this), "ShowRepeats", 2985, 780, 300, 285);
  // A disabled line edit draws its text from the palette's Disabled colours, which is why
  // ShowPartsLikeText is called right after.
  ShowRepeats->setEnabled(false);
  ShowRepeats->setFocusPolicy(Qt::NoFocus);
  ShowPartsLikeText();
  ShowRepeats->setAlignment(Qt::AlignCenter);
  ShowRepeats->setFrame(false);
  // The bar runs on negated part counts. The first function turns its value into parts and the
  // second turns parts into text, so -8 becomes 8 and is written "8".
  Repeats = Placed(new PanelScrollBar(
                       this, [](int value) { return -static_cast<double>(value); },
                       [](double parts) { return QString::number(parts); }),
                   "Repeats", 3270, 705, 285, 390);
  // The lowest value stands for the most parts, so a step that lowers the value from -8 to -9
  // raises the count from 8 to 9. The range has to be set before the value, because the default
  // range starts at 0 and would not admit -8.
  Repeats->setRange(-99, -1);
  Repeats->setSingleStep(1);
  Repeats->setPageStep(1);
  Repeats->setValue(-8);

  ConnectFrame = Placed(new QGroupBox(" Connect Points ", this), "Clabel", 75, 1125, 1725, 915);
  // Option buttons exclude each other only among those with the same parent. Making each pair
  // children of its own group box keeps the connect choice independent of the style choice, and
  // places them relative to that box.
  ConnectYes = Placed(new QRadioButton("Yes ", ConnectFrame), "ConnectYes", 450, 210, 700, 315);
  ConnectNo = Placed(new QRadioButton("No", ConnectFrame), "ConnectNo", 450, 525, 700, 360);
  ConnectYes->setChecked(true);
  StyleFrame = Placed(new QGroupBox(" Vortalis Style ", this), "Slabel", 1875, 1125, 1725, 915);
  RegularStyle =
      Placed(new QRadioButton("Bilateral", StyleFrame), "RegularStyle", 300, 210, 1125, 315);
  Swastika = Placed(new QRadioButton("Swastika", StyleFrame), "Swastika", 300, 510, 1125, 360);
  RegularStyle->setChecked(true);

  Break = Button(this, "Break", "Break", 45, 2040, 660, 300);
  ForeLabel = Label(this, "Label1", "Fore", Qt::AlignRight | Qt::AlignVCenter, 690, 2100, 525, 255);
  ShowColor = Placed(new ColorBox(this), "ShowColor", 1245, 2070, 405, 270);
  SaveBitMap = Button(this, "SaveBitMap", "Save BMP", 1755, 2040, 1140, 300);
  Help = Button(this, "Help", "Help", 2940, 2040, 640, 300);
  PrintIt = Button(this, "PrintIt", "Print", 45, 2355, 660, 300);
  BackLabel = Label(this, "Label3", "Back", Qt::AlignRight | Qt::AlignVCenter, 720, 2385, 525, 255);
  Background = Placed(new ColorBox(this), "Background", 1245, 2355, 405, 270);
  Background->TakeKeys();
  // Unlike the other push buttons, this one is made without FlatButton.
  ResizeIt = Placed(new QPushButton("Resize", this), "ResizeIt", 1755, 2355, 860, 300);
  AboutIt = Button(this, "AboutIt", "About", 2655, 2355, 930, 300);

  // Focus order; labels, frames, the pen colour's box and the display-only box take no focus.
  QWidget* order[] = {ClearIt, Composite, UndoIt,     UndoAll,   Redo,       RedoAll,      LoadIt,
                      Save,    Repeats,   Background, ConnectNo, ConnectYes, RegularStyle, Swastika,
                      Break,   PrintIt,   SaveBitMap, Help,      ResizeIt,   AboutIt};
  // Each call puts one control directly after its predecessor, so the loop starts at 1 and must
  // run front to back: the 20 entries take 19 calls.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  SetToolTips();
  NameForScreenReaders();
}

// Controls without a caption of their own take the caption beside them.
void StatusWindow::NameForScreenReaders() {
  // These texts repeat the captions given to PartsLabel, ForeLabel and BackLabel in the
  // constructor, so a changed caption has to be changed here too.
  ShowRepeats->setAccessibleName("Number of Parts");
  Repeats->setAccessibleName("Number of Parts");
  ShowColor->setAccessibleName("Fore");
  Background->setAccessibleName("Back");
}

// Commands with a keyboard shortcut go through ToolTipWith, which is handed the shortcut; the
// others set plain text.
void StatusWindow::SetToolTips() {
  ClearIt->setToolTip(ToolTipWith("Erases the design to begin a new one", Shortcut::ClearDesign));
  Composite->setToolTip("Inserts a saved design as a piece at the current point");
  PartsLabel->setToolTip("How many times each new point is drawn around the centre");
  UndoIt->setToolTip(ToolTipWith("Takes back the last point", Shortcut::Undo));
  Redo->setToolTip(ToolTipWith("Brings back the next point taken back", Shortcut::Redo));
  LoadIt->setToolTip(ToolTipWith("Opens a saved design", Shortcut::Load));
  UndoAll->setToolTip("Takes back every point");
  RedoAll->setToolTip("Brings back every point taken back");
  Save->setToolTip(ToolTipWith("Saves the design as a .vtl file", Shortcut::Save));
  ShowRepeats->setToolTip("The number of parts of the next points");
  Repeats->setToolTip("Sets the number of parts, 1 to 99; the upper arrow raises it");
  ConnectFrame->setToolTip("Whether each new point is joined to the one before");
  ConnectYes->setToolTip("Joins each new point to the one before with a line");
  ConnectNo->setToolTip("Draws each new point on its own, without a line");
  StyleFrame->setToolTip("How the copies of each stroke are made");
  RegularStyle->setToolTip("Turns each stroke about the centre and mirrors it");
  Swastika->setToolTip("Turns each stroke about the centre, without mirroring");
  Break->setToolTip("Starts the next point afresh, without a line to the last one");
  // The label and its colour box share one text, so pointing at either explains the same thing.
  const char* pen = "The pen colour; click a colour in the colour window to change it";
  ForeLabel->setToolTip(pen);
  ShowColor->setToolTip(pen);
  SaveBitMap->setToolTip(
      ToolTipWith("Saves the picture as a BMP or PNG image", Shortcut::SaveBitmap));
  Help->setToolTip(ToolTipWith("Shows how to draw with Vortalis", Shortcut::Help));
  PrintIt->setToolTip(ToolTipWith("Prints the picture on the default printer", Shortcut::Print));
  const char* back = "The background colour; click the box to make the pen colour the background";
  BackLabel->setToolTip(back);
  Background->setToolTip(back);
  ResizeIt->setToolTip("Sets the size of the drawing window in pixels");
  AboutIt->setToolTip("Shows the program's version and licence");
}

// An ignored close event leaves the window open, which also covers requests that don't come from a
// title bar button.
void StatusWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
}

void StatusWindow::ShowPartsLikeText() {
  // Display only, but the number must stay as readable as any other text of the panel.
  QPalette shown = palette();
  // Starting from the panel's own palette, only the disabled text colour is replaced, by the
  // colour of the panel's active text. ShowRepeats must already exist.
  shown.setColor(QPalette::Disabled, QPalette::Text,
                 shown.color(QPalette::Active, QPalette::WindowText));
  ShowRepeats->setPalette(shown);
}

void StatusWindow::changeEvent(QEvent* event) {
  // The colour given to ShowRepeats is a copy, so it is taken afresh whenever the panel's palette
  // changes. Setting the child's palette sends no such event back to the panel, so this doesn't
  // loop.
  if (event->type() == QEvent::PaletteChange) ShowPartsLikeText();
  QWidget::changeEvent(event);
}

}  // namespace vortalis
