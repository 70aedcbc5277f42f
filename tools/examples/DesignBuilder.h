// Fills a design store point by point, the way the drawing window would: every point takes the
// current settings, and a break makes the next point start afresh as a dot. Used to make the
// demo designs.
#pragma once

#include "core/DesignStore.h"

namespace vortalis {

struct Stroke {
  int parts = 8;
  Color color = 0xFFFFFF;
  bool bilateral = true;
};

class DesignBuilder {
 public:
  explicit DesignBuilder(DesignStore& store);

  void Background(Color color) { store_.BackgroundColor = color; }
  void Use(const Stroke& stroke) { stroke_ = stroke; }
  void Parts(int parts) { stroke_.parts = parts; }
  void Tint(Color color) { stroke_.color = color; }

  // A point of the layer being built, in design units from the centre, y downwards.
  void Point(double x, double y);
  // The same by distance from the centre and angle in degrees, clockwise from the right.
  void Polar(double radius, double degrees);
  // A lone dot: a break, the point, and another break.
  void Dot(double radius, double degrees);
  // The next point is not joined to the last one.
  void Break();

  // Starts a new composite layer hung on `anchor` of `parent`; points go into it until Finish.
  int HangPiece(int parent, int anchor, float scale);
  // Goes back to adding points to `layer`.
  void Continue(int layer) { layer_ = layer; }
  // Points placed so far in the layer being built.
  int Count() const { return store_.LayerCount[layer_]; }

 private:
  DesignStore& store_;
  Stroke stroke_;
  int layer_ = 0;
  bool breakNext_ = false;
};

// A design colour (0x00BBGGRR) from its red, green and blue.
constexpr Color FromRgb(int red, int green, int blue) {
  return red | green << 8 | blue << 16;
}

// Mixes two colours, t = 0 gives a, t = 1 gives b.
Color Blend(Color a, Color b, double t);

}  // namespace vortalis
