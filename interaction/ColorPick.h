// The colour picker: the palette picture drawn once into the colour window, and the pick.
#pragma once

namespace vortalis {

struct App;

// Draws the 21 coloured rows and the grey row into the colour window's retained image.
void DrawPicker(App& app);

// A press of any button on the colour window at (x, y) in twips: the colour under the pointer
// becomes the pen colour and shows in the "Fore" box.
void PickColor(App& app, double x, double y);

}  // namespace vortalis
