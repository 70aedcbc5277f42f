/*
 * Fills the advanced help window with two columns of labels. The base constructor lays out the
 * frame, title, notice and Close button first; this constructor then adds the labels, the left
 * column one by one and the numbered steps from a table. Each label is a child of the window, so
 * Qt deletes it with the window.
 */
#include "ui/AdvHelpWindow.h"

namespace vortalis {

namespace {

constexpr int kLeft = 120;
constexpr int kRight = 3795;

// One step of the right column, with its place in twips. The element is an index into Instructions
// and differs from the number in the text: the step reading "1." goes to element 2.
struct Step {
  int element;
  int top, height;
  const char* text;
};

// Top to bottom, in the order of their numbers.
constexpr Step kSteps[] = {
    {2, 1605, 465, "1. Choose the \"Number of Parts\": how many times the piece will appear."},
    {3, 2070, 315, "2. Choose the \"Bilateral\" style."},
    {5, 2370, 270, "3. Set \"Connect Points\" to \"No\"."},
    {4, 2655, 840,
     "4. Hold the button down, or use the arrow keys, and move the point until the two "
     "copies of each mirrored pair meet and look like one point."},
    {6, 3555, 240, "5. Choose black."},
    {7, 3840, 270, "6. Choose the \"Swastika\" style."},
    {8, 4170, 420, "7. Place one black point so that it covers the points shown."},
    {9, 4710, 465, "8. Then click \"Composite\" and insert the design."},
};

}  // namespace

AdvHelpWindow::AdvHelpWindow()
    : HelpWindow({"AdvHelp", "Advanced Vortalian Design: Help", 1080, 795, 7440, 5685,
                  "Vortalis: Advanced", 18, 5880, 5175}) {
  RubberLineNote =
      Instruction("Label3", kLeft, 540, 1020,
                  "Keep the left button held down after a click and you get a point, or "
                  "a \"rubber line\", that follows the mouse. It is fixed only when you "
                  "let go of the button.");
  Instructions[0] =
      Instruction("Label4", kLeft, 1680, 1395,
                  "An arrow key moves the point, or the end of the line, by one pixel "
                  "and hands control from the mouse to the keyboard (the control "
                  "panel's title then says \"Keyboard Controlled\"); you can let go "
                  "of the mouse.");
  Instructions[1] =
      Instruction("Label4", kLeft, 3270, 885,
                  "Under keyboard control the space bar fixes the point or line, just "
                  "as letting go of the left button does under mouse control.");
  StepsIntro = Instruction("Label8", kRight, 540, 1020,
                           "Finding the exact place for a composite piece can be hard. These steps "
                           "put it right on the centre of every copy:");
  // Elements 0 and 1 are set above, so the table has to name each of 2 to 9 once: a skipped
  // element would stay null, and the array does not check its index. The last step ends at 4710 +
  // 465 = 5175, level with the top of the Close button below it.
  for (const Step& step : kSteps) {
    Instructions[step.element] = Instruction("Label4", kRight, step.top, step.height, step.text);
  }
}

}  // namespace vortalis
