// Save BMP, the retained picture of the drawing window, never the preview; and Print, the
// design drawn afresh for the printer.
#include "files/PictureOutput.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "app/App.h"
#include "core/Renderer.h"
#include "files/FileDialogs.h"
#include "files/FileNames.h"
#include "files/PrintedDesign.h"

namespace vortalis {

namespace {

// Bitmap names are offered in lower case: Rose gives rose.bmp.
std::string BitmapTitle(const std::string& text) {
  return QString::fromStdString(ProperFileTitle(text)).toLower().toStdString();
}

// A name ending in ".png" asks for a PNG image; any other is a bitmap.
const char* PictureFormat(const std::string& path) {
  return QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "BMP";
}

}  // namespace

void SaveBitMapClick(App& app) {
  DesignStore& s = app.store;
  std::string bitmapTitle;
  if (s.BitmapPath.empty()) {
    bitmapTitle = BitmapTitle(s.DesignTitle);
    if (bitmapTitle == kUntitled) bitmapTitle = "File1";
    s.BitmapPath = bitmapTitle + ".bmp";
  } else {
    // Later exports offer the file chosen last rather than a bare ".bmp".
    bitmapTitle =
        BitmapTitle(QFileInfo(QString::fromStdString(s.BitmapPath)).fileName().toStdString());
  }
  Logical failure = kFalse;
  ChooseFileName(app, FileDialogKind::Save, failure, "Save Bitmap File", kSaveBMP, ".bmp",
                 s.BitmapPath, bitmapTitle);
  if (s.BitmapPath.empty() || failure != kFalse) return;

  // Written beside the old file and swapped in only when complete, so a failure keeps it.
  QSaveFile file(QString::fromStdString(s.BitmapPath));
  if (!file.open(QIODevice::WriteOnly) ||
      !app.Vtl.Picture().save(&file, PictureFormat(s.BitmapPath)) || !file.commit()) {
    app.services.Beep();
  }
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
    case PrintResult::Failed:
      app.services.Beep();
      app.services.ShowMessage(kPrintFailedText, kPrintTitle, MessageButtons::Ok);
      return;
  }
}

}  // namespace vortalis
