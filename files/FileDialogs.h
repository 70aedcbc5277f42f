// Running a standard file dialog until it gives an acceptable name.
#pragma once

#include <string>

#include "core/DesignStore.h"
#include "ui/Services.h"

namespace vortalis {

struct App;

// How one of the program's dialogs is set up. The filter is "description|pattern", with more
// pairs after another "|" when the dialog offers more than one kind of file.
struct FileDialogSetup {
  const char* title;
  const char* filter;
  const char* defaultExtension;
};

inline constexpr FileDialogSetup kSaveVtl{"Save Vortalis File", "Vortalis files (*.vtl)|*.vtl",
                                          ".VTL"};
inline constexpr FileDialogSetup kLoadVtl{"Load Vortalis File", "Vortalis files (*.vtl)|*.vtl",
                                          ".VTL"};
// A PNG image is offered beside the bitmap; the bitmap stays the first choice.
inline constexpr FileDialogSetup kSaveBMP{
    "Save Design as .BMP", "Bitmap files (*.bmp)|*.bmp|PNG image (*.png)|*.png", ".BMP"};
inline constexpr FileDialogSetup kLoadComposite{"Load Vortalis File",
                                                "Vortalis files (*.vtl)|*.vtl", ".VTL"};

// kind: Open or Save. name: the text for the title of the file error message. extension: lower
// case with its dot; the extension of any other filter of the dialog is accepted too. fileName
// and title are read as the offer and written with the choice. failure becomes -1 when the user
// cancels or the dialog fails.
void ChooseFileName(App& app, FileDialogKind kind, Logical& failure, const std::string& name,
                    const FileDialogSetup& dialog, const std::string& extension,
                    std::string& fileName, std::string& title);

// The name of the first file of the current directory that matches a pattern such as "*.vtl",
// empty when there is none.
std::string FirstFileMatching(const std::string& pattern);

}  // namespace vortalis
