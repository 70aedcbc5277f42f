#include "interaction/ResizeDesign.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "core/LenientNumber.h"
#include "core/PixelImage.h"

namespace vortalis {

namespace {

// X11 holds a window's size in 16-bit signed numbers of device pixels; a larger size would be
// quietly clamped.
constexpr double kLargestWindowSystemSide = 32767;

// A window of no width or no height is taken off the screen altogether, frame and close box
// included, so a side typed as 0 keeps one pixel.
constexpr int kSmallestMappedSide = 1;

// The most pixels a side of the drawing window takes: no more than the largest picture and the
// window system hold, both in device pixels, of which a dense screen gives several a pixel.
int LargestSide(const QWidget& window, int widgetLimit) {
  const double ratio = std::max(1.0, window.devicePixelRatioF());
  const int pictured = static_cast<int>(std::floor(kLargestPictureSide / ratio));
  const int held = static_cast<int>(std::floor(kLargestWindowSystemSide / ratio));
  return std::min({pictured, held, widgetLimit});
}

// The whole number of pixels the window takes for `typed`, or -1 when it is outside what the
// window accepts or too large to compute with.
int AcceptedSide(double typed, int smallest, int largest) {
  if (!std::isfinite(typed)) return -1;
  const double pixels = std::nearbyint(typed);
  if (pixels < smallest || pixels > largest) return -1;
  return std::max(static_cast<int>(pixels), kSmallestMappedSide);
}

double TypedNumber(const QLineEdit* box) {
  return ReadLenientNumber(box->text().toStdString());
}

}  // namespace

void OpenResizeDialog(App& app) {
  app.ResizeVtl.VtlWidth->setText(QString::number(app.Vtl.width()));
  app.ResizeVtl.VtlHeight->setText(QString::number(app.Vtl.height()));
  app.services.ShowModal(app.ResizeVtl);
}

void ApplyResize(App& app) {
  VtlWindow& vtl = app.Vtl;
  const QSize before = vtl.size();
  const int width = AcceptedSide(TypedNumber(app.ResizeVtl.VtlWidth), vtl.minimumWidth(),
                                 LargestSide(vtl, vtl.maximumWidth()));
  if (width >= 0) vtl.resize(width, vtl.height());
  // A width the memory held no picture for is refused as it is: the height is not tried with it.
  const bool widthTaken = width >= 0 && vtl.HasPictureForItsSize();
  const int height = !widthTaken
                         ? -1
                         : AcceptedSide(TypedNumber(app.ResizeVtl.VtlHeight), vtl.minimumHeight(),
                                        LargestSide(vtl, vtl.maximumHeight()));
  if (height >= 0) vtl.resize(vtl.width(), height);
  if (!widthTaken || height < 0 || !vtl.HasPictureForItsSize()) {
    // A size the memory held no picture for was refused with a beep already.
    if (vtl.HasPictureForItsSize()) app.services.Beep();
    vtl.resize(before.width(), vtl.height());
    vtl.resize(vtl.width(), before.height());
  }
  app.ResizeVtl.hide();
}

}  // namespace vortalis
