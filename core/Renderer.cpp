#include "core/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/Geometry.h"

namespace vortalis {

namespace {

float Radius(float x, float y) {
  return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

// origin + r * cos(a) and origin + r * sin(a), evaluated in double, stored as 32-bit floats.
float AlongX(float origin, float r, float a) {
  return static_cast<float>(origin + static_cast<double>(r) * std::cos(static_cast<double>(a)));
}
float AlongY(float origin, float r, float a) {
  return static_cast<float>(origin + static_cast<double>(r) * std::sin(static_cast<double>(a)));
}

std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

bool Renderer::TakeStroke() {
  if (strokesDrawn_ >= budget_) {
    budgetExhausted_ = true;
    return false;
  }
  ++strokesDrawn_;
  return true;
}

Renderer::Place Renderer::PlaceOf(float originX, float originY, float radius, float angle) const {
  const float x = AlongX(originX, radius, angle), y = AlongY(originY, radius, angle);
  return Place{x, y, ToScreenX(store_, x), ToScreenY(store_, y)};
}

// Returns false when the point must be abandoned.
bool Renderer::DrawCopy(int layer, int point, float angle, float scale, const Copy& copy,
                        DrawMode mode, bool dot, Color color) {
  const Place &here = copy.here, &before = copy.before;
  const float sx = here.screenX, sy = here.screenY;
  if (mode == DrawMode::Preview) {
    if (store_.PreviewLineCount >= kPreviewLines) return false;
    ++store_.PreviewLineCount;
    // A line shape cannot show a single point, so a dot previews as a short diagonal.
    if (dot) {
      surface_.ShowPreviewLine(store_.PreviewLineCount, sx, sy, sx + 15, sy + 15, color);
    } else {
      surface_.ShowPreviewLine(store_.PreviewLineCount, sx, sy, before.screenX, before.screenY,
                               color);
    }
    return true;
  }
  if (!TakeStroke()) return true;
  if (dot) {
    surface_.DrawDot(sx, sy, color);
  } else {
    surface_.DrawLine(sx, sy, before.screenX, before.screenY, color);
  }
  store_.Modified = true;
  const int piece = store_.PointLink[layer][point];
  if (piece > 0 && piece <= kMaxLayer && level_ < deepestLevel_) {
    ++level_;
    DrawLayer(piece, copy.angle + angle, store_.LayerScale[piece] * scale, here.x, here.y, mode);
    --level_;
  }
  return true;
}

DrawResult Renderer::DrawPointCopies(int layer, float angle, float scale, float originX,
                                     float originY, int point, DrawMode mode) {
  store_.PreviewLineCount = 0;
  if (layer < 0 || layer > kMaxLayer || point < 1 || point > kMaxPoint) return DrawResult::Failed;

  const float xc = store_.PointX[layer][point], yc = store_.PointY[layer][point];
  const float xp = store_.PointX[layer][point - 1], yp = store_.PointY[layer][point - 1];
  const float tc = Radius(xc, yc) * scale;
  const float tp = Radius(xp, yp) * scale;

  // The point's own part count is used for the previous point's copies too.
  const int parts = store_.PointRepeats[layer][point];
  const Color color = store_.PointColor[layer][point];
  const bool mirrored = store_.Bilateral[layer][point] != 0;
  const bool dot = store_.NoConnect[layer][point - 1] != 0;
  if (parts == 0) {
    if (onPointFailed_) onPointFailed_();
    return DrawResult::Failed;
  }
  const float step = static_cast<float>(kFullTurn / parts);

  // The copies kept from the previous point serve only if they were worked out the same way. A
  // point can draw a piece that leads back to its own layer; that nested drawing keeps nothing.
  LastCopies& last = lastCopies_[layer];
  const bool nested = last.busy;
  const bool keep = parts <= kMostParts && !nested;
  const bool reuse = keep && last.point == point - 1 && last.parts == parts && last.x == Bits(xp) &&
                     last.y == Bits(yp) && last.scale == Bits(scale) &&
                     last.originX == Bits(originX) && last.originY == Bits(originY) &&
                     last.centreX == Bits(store_.CentreX) && last.centreY == Bits(store_.CentreY);
  const bool reuseReflected = reuse && last.mirrored;
  if (!nested) {
    last.point = 0;  // valid again only once every copy is done
    last.busy = keep;
  }
  auto fail = [&] {
    if (!nested) last.busy = false;
    if (onPointFailed_) onPointFailed_();
    return DrawResult::Failed;
  };

  // The copies are worked out a batch at a time before any is drawn: the sines and cosines run
  // back to back, and so does the drawing, which keeps the processor busier than taking turns.
  float ac = PolarAngle(xc, yc);
  float ap = PolarAngle(xp, yp);
  float m = static_cast<float>(kRightAngle - step);
  const Place nowhere{};
  for (int first = 0; first < parts && !budgetExhausted_; first += kMostParts) {
    const int count = std::min(kMostParts, parts - first);
    Copy turned[kMostParts], reflected[kMostParts];
    for (int k = 0; k < count; ++k) {
      ac = ac + step;
      ap = ap + step;
      turned[k] = {PlaceOf(originX, originY, tc, ac),
                   reuse ? last.turned[k]
                   : dot ? nowhere
                         : PlaceOf(originX, originY, tp, ap),
                   ac};
      if (mirrored) {
        const float d = m + m - step;
        const float oc = d - ac;
        const float op = d - ap;
        reflected[k] = {PlaceOf(originX, originY, tc, oc),
                        reuseReflected ? last.reflected[k]
                        : dot          ? nowhere
                                       : PlaceOf(originX, originY, tp, op),
                        oc};
      }
      m = m + step;
    }
    for (int k = 0; keep && k < count; ++k) {
      last.turned[k] = turned[k].here;
      if (mirrored) last.reflected[k] = reflected[k].here;
    }
    for (int k = 0; k < count && !budgetExhausted_; ++k) {
      if (!DrawCopy(layer, point, angle, scale, turned[k], mode, dot, color)) return fail();
      if (mirrored && !DrawCopy(layer, point, angle, scale, reflected[k], mode, dot, color)) {
        return fail();
      }
    }
  }
  if (keep) {
    last.busy = false;
    if (!budgetExhausted_) {
      last.point = point;
      last.parts = parts;
      last.x = Bits(xc);
      last.y = Bits(yc);
      last.scale = Bits(scale);
      last.originX = Bits(originX);
      last.originY = Bits(originY);
      last.centreX = Bits(store_.CentreX);
      last.centreY = Bits(store_.CentreY);
      last.mirrored = mirrored;
    }
  }
  surface_.HidePreviewLines(store_.PreviewLineCount + 1);
  return DrawResult::Drawn;
}

void Renderer::DrawLayer(int layer, float angle, float scale, float originX, float originY,
                         DrawMode mode) {
  if (layer < 0 || layer > kMaxLayer) return;
  const std::uint64_t bit = std::uint64_t{1} << layer;
  if (layersOnStack_ & bit) return;  // a link back to an ancestor: drawing it would never end
  layersOnStack_ |= bit;
  const int count = std::min<int>(store_.LayerCount[layer], kMaxPoint);
  for (int i = 1; i <= count && TakeStroke(); ++i) {
    DrawPointCopies(layer, angle, scale, originX, originY, i, mode);
    surface_.Refresh();
  }
  layersOnStack_ &= ~bit;
}

}  // namespace vortalis
