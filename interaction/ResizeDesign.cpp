#include "interaction/ResizeDesign.h"

#include <cmath>

#include "app/App.h"
#include "core/LenientNumber.h"

namespace vortalis {

namespace {

// The whole number of pixels the window takes for `typed`, or -1 when it is outside what the
// window accepts (Qt would quietly clamp it) or too large to compute with.
int AcceptedSide(double typed, int smallest, int largest) {
  if (!std::isfinite(typed)) return -1;
  const double pixels = std::nearbyint(typed);
  return pixels >= smallest && pixels <= largest ? static_cast<int>(pixels) : -1;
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
  const int width =
      AcceptedSide(TypedNumber(app.ResizeVtl.VtlWidth), vtl.minimumWidth(), vtl.maximumWidth());
  if (width >= 0) vtl.resize(width, vtl.height());
  const int height = width < 0 ? -1
                               : AcceptedSide(TypedNumber(app.ResizeVtl.VtlHeight),
                                              vtl.minimumHeight(), vtl.maximumHeight());
  if (height >= 0) vtl.resize(vtl.width(), height);
  if (width < 0 || height < 0) {
    app.services.Beep();
    vtl.resize(before.width(), vtl.height());
    vtl.resize(vtl.width(), before.height());
  }
  app.ResizeVtl.hide();
}

}  // namespace vortalis
