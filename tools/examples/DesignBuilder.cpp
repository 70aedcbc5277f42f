/*
 * Writes points straight into the store's per-layer arrays, counted from 1, so that slot 0 is free
 * to hold the no-connect flag ahead of a layer's first point. Polar and Dot both end in Point,
 * which applies the current stroke and uses up a pending break. HangPiece turns the points that
 * follow to a new layer.
 */
#include "tools/examples/DesignBuilder.h"

#include <cmath>
#include <numbers>

namespace vortalis {

DesignBuilder::DesignBuilder(DesignStore& store) : store_(store) {
  store_.ResetLinkTables();
  store_.CurrentPoint = 0;
  store_.HighestPoint = 0;
  store_.CommittedLayers = 0;
}

namespace {
// Hundredths of a unit keep the files short and tidy; a pixel is fifteen units.
float Tidy(double v) {
  return static_cast<float>(std::round(v * 100) / 100);
}
}  // namespace

void DesignBuilder::Point(double x, double y) {
  const int layer = layer_;
  const int n = store_.LayerCount[layer] + 1;
  // A full layer drops the point before anything is changed, so a pending break stays pending.
  if (n > kMaxPoint) return;
  // A break is the no-connect flag of the point before the new one.
  store_.NoConnect[layer][n - 1] = (breakNext_ || n == 1) ? kTrue : kFalse;
  breakNext_ = false;
  store_.PointX[layer][n] = Tidy(x);
  store_.PointY[layer][n] = Tidy(y);
  store_.PointRepeats[layer][n] = static_cast<std::int16_t>(stroke_.parts);
  store_.PointColor[layer][n] = stroke_.color;
  store_.Bilateral[layer][n] = stroke_.bilateral ? kTrue : kFalse;
  store_.NoConnect[layer][n] = kFalse;
  store_.LayerCount[layer] = static_cast<std::int16_t>(n);
  if (layer == 0) {
    store_.CurrentPoint = store_.LayerCount[0];
    store_.HighestPoint = store_.CurrentPoint;
  }
}

void DesignBuilder::Polar(double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  Point(radius * std::cos(a), radius * std::sin(a));
}

void DesignBuilder::Dot(double radius, double degrees) {
  Break();
  Polar(radius, degrees);
  Break();
}

void DesignBuilder::Break() {
  breakNext_ = true;
}

int DesignBuilder::HangPiece(int parent, int anchor, float scale) {
  const int layer = store_.CommittedLayers + 1;
  // With no layer left, 0 comes back and later points still go to the layer being built.
  if (layer > kMaxLayer) return 0;
  store_.CommittedLayers = static_cast<std::int16_t>(layer);
  store_.LastLayer = store_.CommittedLayers;
  store_.LayerParent[layer] = static_cast<std::int16_t>(parent);
  store_.LayerAnchor[layer] = static_cast<std::int16_t>(anchor);
  store_.LayerScale[layer] = scale;
  store_.PointLink[parent][anchor] = static_cast<std::int16_t>(layer);
  layer_ = layer;
  breakNext_ = false;
  return layer;
}

Color Blend(Color a, Color b, double t) {
  Color mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Channels are mixed apart, so none spills into its neighbour while t stays within 0 to 1: 0
    // and 255 at 0.5 give 127.5, rounded to 128.
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    mixed |= static_cast<Color>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return mixed;
}

}  // namespace vortalis
