/*
 * Builds the composite help window: the base class makes the frame, title, notice and Close
 * button, then AddNotes turns each table row into a label and stores it in the member the row
 * names.
 */
#include "ui/CompHelpWindow.h"

namespace vortalis {

CompHelpWindow::CompHelpWindow()
    : HelpWindow({"CompHelp", "Composite Vortalian Design: Help", 1095, 2235, 7440, 3105,
                  "Composite Vortalis", 18, 2970, 2595}) {
  // Each label member needs a row here, since the header gives the pointers no starting value.
  static constexpr Note<CompHelpWindow> kNotes[] = {
      {&CompHelpWindow::InsertNote, "Label12", kLeftColumn, 705, 1215,
       "The composite window inserts a saved design at the current point of your design. The piece "
       "is repeated just the way the current design repeats."},
      {&CompHelpWindow::LoadNote, "Label3", kLeftColumn, 1995, 465,
       "First click \"Load File\" to load the design you want to insert."},
      {&CompHelpWindow::SizeNote, "Label4", kRightColumn, 705, 1050,
       "To change the size of the piece, type a new size or use the arrows beside it, then click "
       "\"Redo\" to draw it again."},
      {&CompHelpWindow::FinishNote, "Label5", kRightColumn, 1920, 735,
       "Click \"OK\" when you are happy with it; \"Cancel\" takes the piece out completely."},
  };
  AddNotes(this, kNotes);
}

}  // namespace vortalis
