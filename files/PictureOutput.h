// The picture leaving the program: exported as a BMP file or printed.
#pragma once

namespace vortalis {

struct App;

inline constexpr const char* kPrintTitle = "Vortalis Print";
inline constexpr const char* kNoPrinterText = "No printer is available.";
inline constexpr const char* kNoDefaultPrinterText =
    "No printer is set as the default. Choose one in the system's printer settings.";
inline constexpr const char* kPrintFailedText = "The design could not be printed.";
inline constexpr const char* kPrintNoMemoryDetail =
    "There is not enough memory to make the print job.";

// "Save BMP": the Save dialog, then the drawn picture, without the preview, as a BMP file, or as
// a PNG image when that is chosen in the dialog or the name ends in ".png". One pixel per device
// pixel of the drawing window. Neither asks about nor clears unsaved changes.
void SaveBitMapClick(App& app);

// "Print": the design, drawn afresh from its records at the printer's resolution with fine
// lines, to the default printer, no dialog. No printer, or a failed job, beeps and says so.
void PrintItClick(App& app);

}  // namespace vortalis
