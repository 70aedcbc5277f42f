// Save BMP, the retained picture of the drawing window, never the preview; and Print, the
// design drawn afresh for the printer.
#include "files/PictureOutput.h"

#include <QBuffer>
#include <QString>
#include <new>

#include "app/App.h"
#include "core/Renderer.h"
#include "core/io/WholeFile.h"
#include "files/FileDialogs.h"
#include "files/FileErrors.h"
#include "files/FileNames.h"
#include "files/PrintedDesign.h"

namespace vortalis {

namespace {

// Bitmap names are offered in lower case: Rose gives rose.bmp. A name that is not UTF-8 keeps
// its bytes, which Qt's text would lose.
std::string BitmapTitle(const std::string& text) {
  const std::string title = ProperFileTitle(text);
  const QString shown = QString::fromStdString(title);
  return shown.toStdString() == title ? shown.toLower().toStdString() : title;
}

// The bitmap title a design is offered: its own in lower case; for one opened from the command
// line, which has a file but no title yet, the file's; File1 for one never named.
std::string DesignsBitmapTitle(const DesignStore& s) {
  std::string title = BitmapTitle(s.DesignTitle);
  if (title == kUntitled && s.SavePath != kUntitled && !s.SavePath.empty()) {
    title = BitmapTitle(OwnName(s.SavePath));
  }
  return title == kUntitled ? "File1" : title;
}

// A name ending in ".png" asks for a PNG image; any other is a bitmap.
const char* PictureFormat(const std::string& path) {
  return QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "BMP";
}

// Qt's PNG writer takes a quality for zlib's level: 80 is level 1, the fastest that packs. Its
// default level takes four to five times as long for a file a few per cent smaller, seconds for
// a large window. BMP takes no quality.
constexpr int kFastestPngQuality = 80;

}  // namespace

void SaveBitMapClick(App& app) {
  DesignStore& s = app.store;
  std::string bitmapTitle;
  if (s.BitmapPath.empty()) {
    bitmapTitle = DesignsBitmapTitle(s);
    s.BitmapPath = bitmapTitle + ".bmp";
  } else {
    // Later exports offer the file chosen last rather than a bare ".bmp", while it is a picture
    // of this design; for another design, its own name in the same folder and of the same kind,
    // so that the picture of the one before is not replaced unawares.
    const std::string lastName = OwnName(s.BitmapPath);
    if (s.BitmapPathIsThisDesigns) {
      bitmapTitle = BitmapTitle(lastName);
    } else {
      bitmapTitle = DesignsBitmapTitle(s);
      const std::size_t dot = lastName.rfind('.');
      const std::string kind =
          dot == std::string::npos || dot + 1 == lastName.size() ? "bmp" : lastName.substr(dot + 1);
      s.BitmapPath = FolderPart(s.BitmapPath) + bitmapTitle + "." + kind;
    }
  }
  Logical failure = kFalse;
  ChooseFileName(app, FileDialogKind::Save, failure, "Save Bitmap File", kSaveBMP, ".bmp",
                 s.BitmapPath, bitmapTitle);
  if (s.BitmapPath.empty() || failure != kFalse) return;
  s.BitmapPathIsThisDesigns = true;

  // Saved as design files are: swapped in only when complete, so a failure keeps the old file.
  // A large picture's file takes as much memory again as the picture, which may not be there.
  app.services.SetBusy(true);
  QByteArray bytes;
  std::string reason = "the picture cannot be encoded";
  bool saved = false;
  try {
    QBuffer buffer(&bytes);
    saved =
        buffer.open(QIODevice::WriteOnly) &&
        app.Vtl.PictureInPlace().save(&buffer, PictureFormat(s.BitmapPath), kFastestPngQuality) &&
        SaveWholeFile(s.BitmapPath, std::string_view(bytes.constData(), bytes.size()), reason);
  } catch (const std::bad_alloc&) {
    reason = "there is not enough memory to encode the picture";
  }
  bytes = QByteArray();
  app.services.SetBusy(false);
  if (!saved) ReportFileError(app, "Save Bitmap File", s.BitmapPath + ": " + reason);
}

void PrintItClick(App& app) {
  PrintedDesign page(app.store);
  app.services.SetBusy(true);
  const PrintResult result = app.services.Print(page);
  app.services.SetBusy(false);
  switch (result) {
    case PrintResult::Printed:
      // Cut short as the window would be, and told as the window tells it.
      if (page.Incomplete()) {
        app.services.ShowMessage(kTooComplexMessage, "Vortalis", MessageButtons::Ok);
      }
      return;
    case PrintResult::NoPrinter:
      app.services.Beep();
      app.services.ShowMessage(kNoPrinterText, kPrintTitle, MessageButtons::Ok);
      return;
    case PrintResult::NoDefaultPrinter:
      app.services.Beep();
      app.services.ShowMessage(kNoDefaultPrinterText, kPrintTitle, MessageButtons::Ok);
      return;
    case PrintResult::Failed:
      app.services.Beep();
      app.services.ShowMessage(kPrintFailedText, kPrintTitle, MessageButtons::Ok);
      return;
    case PrintResult::NoMemory:
      app.services.Beep();
      app.services.ShowMessage(kPrintFailedText, kPrintTitle, MessageButtons::Ok,
                               kPrintNoMemoryDetail);
      return;
  }
}

}  // namespace vortalis
