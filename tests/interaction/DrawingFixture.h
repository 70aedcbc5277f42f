// The application with a white pen on black, and the helpers the drawing tests share: settings
// chosen through the panel and the colour window, and looks at the retained picture.
#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

#include "tests/support/AppFixture.h"

namespace vortalis {

constexpr Color kWhite = 0xFFFFFF;

class DrawingFixture : public AppFixture {
 protected:
  void SetUp() override;

  // A press of the left button on the colour window at a pixel of it.
  void PickColorAt(int px, int py);
  void SetParts(int parts) { app->Status.Repeats->setValue(-parts); }
  void UseSwastika() { Click(app->Status.Swastika); }
  void Place(QPoint p) { PlacePointAt(p.x(), p.y()); }
  // Press at `from`, drag through the middle and release at `to`.
  void DragPlace(QPoint from, QPoint to);

  // A deep copy: the window keeps drawing into the buffer a shallow copy would share.
  QImage Snapshot() const { return app->Vtl.Picture().copy(); }
  bool Lit(const QImage& image, QPoint p) const;
  int LitCount(const QImage& image) const;

  // Window units of a pixel, relative to the centre, as a press there stores them.
  float CentredX(int px) const { return app->Vtl.UnitsX(px) - store().CentreX; }
  float CentredY(int py) const { return app->Vtl.UnitsY(py) - store().CentreY; }
  // Whether a visible preview line starts within half a unit of where a press at pixel p lands.
  bool PreviewStartsAt(QPoint p) const;
  int VisiblePreviewLines() const { return app->Vtl.Surface().VisiblePreviewLines(); }

  DesignStore& store() const { return app->store; }
};

// Pixels that differ between two pictures of the same size; -1 when the sizes differ.
int DifferingPixels(const QImage& a, const QImage& b);

// Distinct places on the 379-pixel drawing window, so that strokes of a series rarely overlap.
std::vector<QPoint> SeriesOfPlaces(int count);

}  // namespace vortalis
