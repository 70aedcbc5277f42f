/*
 * Builds the main help window in stages: the base constructor makes the frame, title, notice and
 * Close button, then the Advanced button is added, then AddNotes makes one label for each table
 * row. No signal is connected here, so what Advanced does is up to whoever connects it.
 */
#include "ui/HelpFormWindow.h"

namespace vortalis {

HelpFormWindow::HelpFormWindow()
    : HelpWindow({"HelpForm", "Vortalian Design: Help", 1080, 795, 7440, 5685, "Vortalis", 24, 5880,
                  5175}) {
  // Stands in one row with Close: it runs from 3870 to 3870 + 1305 = 5175, and Close begins at
  // 5880. The left column ends at 165 + 3495 = 3660, so its last note can reach down to 5505
  // beside the button without touching it.
  Advanced = Button("Advanced", "Advanced", 3870, 5175);

  // Heights are fixed and do not follow the text, so a longer text needs a larger height and lower
  // tops for the rows beneath it in its column. A new label member needs a row of its own, or its
  // pointer stays unset.
  static constexpr Note<HelpFormWindow> kNotes[] = {
      {&HelpFormWindow::PartsNote, "Label3", kLeftColumn, 540, 465,
       "First set the \"Number of Parts\" on the control panel: how often each stroke repeats."},
      {&HelpFormWindow::BackgroundNote, "Label4", kLeftColumn, 990, 630,
       "To choose the background colour, click a colour in the colour window, then click the "
       "\"Back\" box on the control panel."},
      {&HelpFormWindow::PenNote, "Label5", kLeftColumn, 1635, 1200,
       "Choose the pen colour the same way: click a colour in the colour window, and the \"Fore\" "
       "box shows it. Then click in the drawing window to start. Click the colour window again at "
       "any time to change colours."},
      {&HelpFormWindow::ConnectNote, "Label6", kLeftColumn, 2880, 1005,
       "With \"Connect Points\" set to \"Yes\", each point is joined to the one before it; with "
       "\"No\", the design is made of single points. \"Break\" leaves out one join."},
      {&HelpFormWindow::HistoryNote, "Label7", kLeftColumn, 3900, 1605,
       "\"Undo\" (or the right mouse button) takes back one step at a time. \"Redo\" puts back the "
       "later steps, even after you have changed something. \"Undo All\" goes back to the first "
       "step, and \"Redo All\" draws everything again up to the last point."},
      {&HelpFormWindow::ClearNote, "Label8", kRightColumn, 540, 645,
       "The \"Clear/Start Over\" button wipes out the whole design so that you can begin a new "
       "one."},
      {&HelpFormWindow::StyleNote, "Label9", kRightColumn, 1230, 1065,
       "The \"Bilateral\" style mirrors each part within its own slice of the turn. The "
       "\"Swastika\" style only turns the parts, and draws pinwheels, spirals and the like."},
      {&HelpFormWindow::LoadNote, "Label10", kRightColumn, 2325, 885,
       "\"Load\" on the control panel opens a demo or a design you saved: pick it from the list or "
       "type its title."},
      {&HelpFormWindow::SaveNote, "Label11", kRightColumn, 3210, 1215,
       "\"Save\" keeps the design in a file; \"Save BMP\" saves it as a BMP or PNG picture "
       "for other programs. A saved file does not change when you clear or go on drawing, until "
       "you save again."},
      {&HelpFormWindow::CompositeNote, "Label12", kRightColumn, 4470, 585,
       "To make a composite from a saved design, click \"Composite\" on the control panel; more "
       "help waits there."},
  };
  AddNotes(this, kNotes);
}

}  // namespace vortalis
