#include "core/Renderer.h"

#include <algorithm>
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

}  // namespace

bool Renderer::TakeStroke() {
  if (strokesDrawn_ >= budget_) {
    budgetExhausted_ = true;
    return false;
  }
  ++strokesDrawn_;
  return true;
}

// Returns false when the point must be abandoned.
bool Renderer::DrawCopy(int layer, int point, float angle, float scale, const Copy& copy,
                        DrawMode mode, bool dot, Color color) {
  const float sx = ToScreenX(store_, copy.x);
  const float sy = ToScreenY(store_, copy.y);
  if (mode == DrawMode::Preview) {
    if (store_.PreviewLineCount >= kPreviewLines) return false;
    ++store_.PreviewLineCount;
    // A line shape cannot show a single point, so a dot previews as a short diagonal.
    if (dot) {
      surface_->ShowPreviewLine(store_.PreviewLineCount, sx, sy, sx + 15, sy + 15, color);
    } else {
      surface_->ShowPreviewLine(store_.PreviewLineCount, sx, sy, ToScreenX(store_, copy.prevX),
                                ToScreenY(store_, copy.prevY), color);
    }
    return true;
  }
  if (!TakeStroke()) return true;
  if (dot) {
    surface_->DrawDot(sx, sy, color);
  } else {
    surface_->DrawLine(sx, sy, ToScreenX(store_, copy.prevX), ToScreenY(store_, copy.prevY), color);
  }
  store_.Modified = true;
  const int piece = store_.PointLink[layer][point];
  if (piece > 0 && piece <= kMaxLayer) {
    DrawLayer(piece, copy.angle + angle, store_.LayerScale[piece] * scale, copy.x, copy.y, mode);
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

  float ac = PolarAngle(xc, yc);
  float ap = PolarAngle(xp, yp);
  float m = static_cast<float>(kRightAngle - step);

  for (int k = 0; k < parts; ++k) {
    if (budgetExhausted_) break;
    ac = ac + step;
    ap = ap + step;
    Copy copy{AlongX(originX, tc, ac), AlongY(originY, tc, ac), AlongX(originX, tp, ap),
              AlongY(originY, tp, ap), ac};
    if (!DrawCopy(layer, point, angle, scale, copy, mode, dot, color)) {
      if (onPointFailed_) onPointFailed_();
      return DrawResult::Failed;
    }
    if (mirrored) {
      const float d = m + m - step;
      const float oc = d - ac;
      const float op = d - ap;
      copy = Copy{AlongX(originX, tc, oc), AlongY(originY, tc, oc), AlongX(originX, tp, op),
                  AlongY(originY, tp, op), oc};
      if (!DrawCopy(layer, point, angle, scale, copy, mode, dot, color)) {
        if (onPointFailed_) onPointFailed_();
        return DrawResult::Failed;
      }
    }
    m = m + step;
  }
  surface_->HidePreviewLines(store_.PreviewLineCount + 1);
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
    surface_->Refresh();
  }
  layersOnStack_ &= ~bit;
}

}  // namespace vortalis
