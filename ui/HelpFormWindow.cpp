#include "ui/HelpFormWindow.h"

namespace vortalis {

HelpFormWindow::HelpFormWindow()
    : HelpWindow({"HelpForm", "Vortalian Design: Help", 1080, 795, 7440, 5685, "Vortalis", 24, 5880,
                  5175}) {
  Advanced = Button("Advanced", "Advanced", 3870, 5175);

  Label3 = Instruction("Label3", kLeftColumn, 540, 465,
                       "First set the \"Number of Parts\" on the control panel: how often each "
                       "stroke repeats.");
  Label4 = Instruction("Label4", kLeftColumn, 990, 630,
                       "To choose the background colour, click a colour in the colour window, "
                       "then click the \"Back\" box on the control panel.");
  Label5 = Instruction("Label5", kLeftColumn, 1635, 1200,
                       "Choose the pen colour the same way: click a colour in the colour "
                       "window, and the \"Fore\" box shows it. Then click in the drawing "
                       "window to start. Click the colour window again at any time to "
                       "change colours.");
  Label6 = Instruction("Label6", kLeftColumn, 2880, 1005,
                       "With \"Connect Points\" set to \"Yes\", each point is joined to the one "
                       "before it; with \"No\", the design is made of single points. \"Break\" "
                       "leaves out one join.");
  Label7 = Instruction("Label7", kLeftColumn, 3900, 1605,
                       "\"Undo\" (or the right mouse button) takes back one step at a time. "
                       "\"Redo\" puts back the later steps, even after you have changed "
                       "something. \"Undo All\" goes back to the first step, and \"Redo All\" "
                       "draws everything again up to the last point.");
  Label8 = Instruction("Label8", kRightColumn, 540, 645,
                       "The \"Clear/Start Over\" button wipes out the whole design so that you "
                       "can begin a new one.");
  Label9 = Instruction("Label9", kRightColumn, 1230, 1065,
                       "The \"Bilateral\" style mirrors each part within its own slice of the "
                       "turn. The \"Swastika\" style only turns the parts, and draws pinwheels, "
                       "spirals and the like.");
  Label10 = Instruction("Label10", kRightColumn, 2325, 885,
                        "\"Load\" on the control panel opens a demo or a design you saved: "
                        "pick it from the list or type its title.");
  Label11 = Instruction("Label11", kRightColumn, 3210, 1215,
                        "\"Save\" keeps the design in a file; \"Save BMP\" saves it as a "
                        "bitmap picture for other programs. A saved file does not change "
                        "when you clear or go on drawing, until you save again.");
  Label12 = Instruction("Label12", kRightColumn, 4470, 585,
                        "To make a composite from a saved design, click \"Composite\" on the "
                        "control panel; more help waits there.");
}

}  // namespace vortalis
