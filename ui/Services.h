// The seam to everything modal or external: the beep, message boxes, file dialogs, modal windows,
// the busy cursor and the printer. QtServices does it for real; tests answer from a script.
#pragma once

#include <string>
#include <vector>

class QPainter;
class QRect;
class QWidget;

namespace vortalis {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

enum class FileDialogKind { Open = 1, Save = 2 };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;  // the dialog's own title
  // "description|pattern", e.g. "Vortalis files (*.vtl)|*.vtl"; more pairs follow with a "|"
  // between them, the first the one chosen at the start.
  std::string filter;
  std::string defaultExtension;     // added to a name typed without one, e.g. ".VTL"
  std::string fileName;             // the name offered
  std::vector<std::string> places;  // folders offered in the dialog's sidebar
};

struct FileDialogResult {
  bool accepted = false;  // false: cancelled or failed
  std::string fileName;   // the chosen file's full path
  std::string fileTitle;  // its name without the directory
  int filterIndex = 0;    // which of the request's filters was chosen, counted from 0
};

// NoDefaultPrinter: printers are set up, but none is the one to print on without a dialog.
// NoMemory: the memory ran out while the job was made; nothing was sent.
enum class PrintResult { Printed, NoPrinter, NoDefaultPrinter, Failed, NoMemory };

// What Print puts on paper. It draws itself with the painter into the printable area (in the
// device's units), knowing how many of those units make a millimetre.
class PrintedPage {
 public:
  virtual ~PrintedPage() = default;
  virtual void Paint(QPainter& painter, const QRect& printable, double unitsPerMm) = 0;
};

class Services {
 public:
  virtual ~Services() = default;

  virtual void Beep() = 0;
  // detail, when not empty, is shown under the text: what the system said about a failure. A
  // box closed without a button pressed (Escape, its close box) answers Cancel, Yes/No boxes too.
  virtual MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                                    MessageButtons buttons, const std::string& detail = {}) = 0;
  virtual FileDialogResult RunFileDialog(const FileDialogRequest& request) = 0;
  // Shows the window modally and returns once it is hidden.
  virtual void ShowModal(QWidget& window) = 0;
  virtual void SetBusy(bool busy) = 0;
  // One page on the default printer, at its own resolution, with no dialog.
  virtual PrintResult Print(PrintedPage& page) = 0;
};

}  // namespace vortalis
