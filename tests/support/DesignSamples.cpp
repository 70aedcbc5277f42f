/*
 * Fills a DesignStore with fixed designs for tests and reports where two stores differ. Each
 * design starts from ResetLinkTables, then gets its points and pieces: a layer above 0 names a
 * parent layer and an anchor point there, and that point's PointLink names the layer back. Points
 * are numbered from 1; row 0 is no point, though the comparison reads its NoConnect flag and its
 * link. FirstDifference walks the layers upwards and returns the first mismatch as text, or an
 * empty string.
 */
#include "tests/support/DesignSamples.h"

#include <sstream>

namespace vortalis {

// Writes one row and no count: the caller sets LayerCount or CurrentPoint, and FirstDifference
// ignores the values of rows beyond them.
void PutPoint(DesignStore& s, int layer, int point, float x, float y, int repeats, Color color,
              Logical noConnect, Logical bilateral) {
  s.PointX[layer][point] = x;
  s.PointY[layer][point] = y;
  s.PointRepeats[layer][point] = static_cast<std::int16_t>(repeats);
  s.PointColor[layer][point] = color;
  s.NoConnect[layer][point] = noConnect;
  s.Bilateral[layer][point] = bilateral;
}

namespace {

// Sets both ends of the link together, so parent and child agree. A point holds one link: hanging
// a second piece on the same anchor overwrites the first one's.
void HangPiece(DesignStore& s, int layer, int parent, int anchor, float scale, int count) {
  s.LayerParent[layer] = static_cast<std::int16_t>(parent);
  s.LayerAnchor[layer] = static_cast<std::int16_t>(anchor);
  s.LayerScale[layer] = scale;
  s.LayerCount[layer] = static_cast<std::int16_t>(count);
  s.PointLink[parent][anchor] = static_cast<std::int16_t>(layer);
}

}  // namespace

void PutChainedPieces(DesignStore& s, int pieces) {
  s.ResetLinkTables();
  s.CurrentPoint = s.HighestPoint = s.LayerCount[0] = 30;
  s.BackgroundColor = 0x202020;
  for (int i = 1; i <= 30; ++i) {
    PutPoint(s, 0, i, 60.0f * i - 900, 1500 - 45.0f * i, 12, 0x0000FF + 0x0800 * i, kFalse, kTrue);
  }
  for (int layer = 1; layer <= pieces; ++layer) {
    const int count = layer == 1 ? 20 : 25;
    // Layer 1 hangs from the last of layer 0's 30 points. Layer 2 hangs from point 20 of layer 1,
    // its last, but layer 3 from point 20 of layer 2, which has 25.
    HangPiece(s, layer, layer - 1, layer == 1 ? 30 : 20, 0.3f, count);
    for (int i = 1; i <= count; ++i) {
      PutPoint(s, layer, i, 30.0f * i - 400, 20.0f * i * layer - 250, 99,
               0x00FF00 + 0x10 * i + 0x100000 * layer, i % 7 == 0 ? kTrue : kFalse, kTrue);
    }
  }
  s.CommittedLayers = s.LastLayer = static_cast<std::int16_t>(pieces);
}

void PutChainOfAllPieces(DesignStore& s) {
  s.ResetLinkTables();
  for (int layer = 0; layer <= kMaxLayer; ++layer) {
    s.LayerCount[layer] = 1;
    s.PointX[layer][1] = layer == 0 ? 1500.0f : 400.0f;
    s.PointY[layer][1] = 0;
    s.PointRepeats[layer][1] = 99;
    s.PointColor[layer][1] = 0xFFFFFF;
    s.Bilateral[layer][1] = kTrue;
    // The last layer has no next one to link to, so the chain ends there.
    if (layer < kMaxLayer) s.PointLink[layer][1] = static_cast<std::int16_t>(layer + 1);
    if (layer > 0) {
      s.LayerParent[layer] = static_cast<std::int16_t>(layer - 1);
      s.LayerAnchor[layer] = 1;
      s.LayerScale[layer] = 0.5f;
    }
  }
  s.CurrentPoint = s.HighestPoint = 1;
  s.CommittedLayers = s.LastLayer = kMaxLayer;
}

void PutSampleDesign(DesignStore& s) {
  s.ResetLinkTables();
  s.CurrentPoint = s.HighestPoint = s.LayerCount[0] = 2;
  s.BackgroundColor = 0;
  PutPoint(s, 0, 1, -300, 150, 6, 255, kFalse, kTrue);
  PutPoint(s, 0, 2, 450, -75.5f, 6, 65280, kFalse, kTrue);
  HangPiece(s, 1, 0, 2, .25f, 2);
  PutPoint(s, 1, 1, 0, 0, 4, 16711680, kFalse, kFalse);
  PutPoint(s, 1, 2, 120.5f, -60, 4, 16711680, kFalse, kFalse);
  s.CommittedLayers = s.LastLayer = 1;
}

void PutDesignWithPieces(DesignStore& s) {
  s.ResetLinkTables();
  s.BackgroundColor = 0x00336699;
  // Point 3, for example, gets X -1234.5 + 963.75 = -270.75, 99 repeats, colour 0x030609,
  // NoConnect set and Bilateral clear.
  for (int i = 1; i <= 10; ++i) {
    PutPoint(s, 0, i, -1234.5f + 321.25f * i, 100.125f - 37.5f * i, i % 3 == 0 ? 99 : i,
             0x00010203 * i, i == 3 ? kTrue : kFalse, i % 2 == 0 ? kTrue : kFalse);
  }
  // Points 6 to 10 stay stored past CurrentPoint: FirstDifference skips their values but still
  // compares their links.
  s.CurrentPoint = s.LayerCount[0] = 5;
  s.HighestPoint = 10;
  HangPiece(s, 1, 0, 2, .5f, 3);
  for (int i = 1; i <= 3; ++i) PutPoint(s, 1, i, 10.5f * i, -.0625f * i, 7, 0xFF00, kFalse, kTrue);
  // Layer 2 is passed over, leaving a gap in the numbering, and the anchor, point 8, lies beyond
  // CurrentPoint.
  HangPiece(s, 3, 0, 8, 1.25e-3f, 2);
  PutPoint(s, 3, 1, -2902, 2902, 1, 0xFFFFFF, kTrue, kFalse);
  PutPoint(s, 3, 2, .001953125f, 1e7f, 2, 0, kFalse, kFalse);
  s.CommittedLayers = s.LastLayer = 3;
}

namespace {

std::string PointDifference(const DesignStore& a, const DesignStore& b, int layer, int point) {
  std::ostringstream out;
  out << "point " << point << " of layer " << layer << ": ";
  // Floats are compared exactly, without a tolerance. The stream prints six significant digits, so
  // two values that differ further down can read alike in the message.
  if (a.PointX[layer][point] != b.PointX[layer][point]) {
    out << "X " << a.PointX[layer][point] << " vs " << b.PointX[layer][point];
  } else if (a.PointY[layer][point] != b.PointY[layer][point]) {
    out << "Y " << a.PointY[layer][point] << " vs " << b.PointY[layer][point];
  } else if (a.PointRepeats[layer][point] != b.PointRepeats[layer][point]) {
    out << "repeats";
  } else if (a.PointColor[layer][point] != b.PointColor[layer][point]) {
    out << "colour";
  } else if (a.NoConnect[layer][point] != b.NoConnect[layer][point]) {
    out << "no-connect flag";
  } else if (a.Bilateral[layer][point] != b.Bilateral[layer][point]) {
    out << "bilateral flag";
  } else {
    return {};
  }
  return out.str();
}

std::string LayerDifference(const DesignStore& a, const DesignStore& b, int layer, int count) {
  if (layer > 0) {
    if (a.LayerParent[layer] != b.LayerParent[layer])
      return "parent of layer " + std::to_string(layer);
    if (a.LayerAnchor[layer] != b.LayerAnchor[layer])
      return "anchor of layer " + std::to_string(layer);
    if (a.LayerScale[layer] != b.LayerScale[layer])
      return "scale of layer " + std::to_string(layer);
  }
  if (a.NoConnect[layer][0] != b.NoConnect[layer][0]) {
    return "sentinel of layer " + std::to_string(layer);
  }
  for (int point = 1; point <= count; ++point) {
    std::string difference = PointDifference(a, b, layer, point);
    if (!difference.empty()) return difference;
  }
  return {};
}

}  // namespace

std::string FirstDifference(const DesignStore& a, const DesignStore& b) {
  if (a.CurrentPoint != b.CurrentPoint) return "CurrentPoint";
  if (a.BackgroundColor != b.BackgroundColor) return "BackgroundColor";
  for (int layer = 0; layer < kLayers; ++layer) {
    // By the time rows are compared both stores agree on this count: CurrentPoint was checked
    // above, LayerCount is checked next.
    const int count = layer == 0 ? a.CurrentPoint : a.LayerCount[layer];
    if (layer > 0 && a.LayerCount[layer] != b.LayerCount[layer]) {
      return "count of layer " + std::to_string(layer);
    }
    // An empty piece is skipped along with its parent, anchor and scale, so leftovers there are no
    // difference.
    if (layer == 0 || count > 0) {
      std::string difference = LayerDifference(a, b, layer, count);
      if (!difference.empty()) return difference;
    }
    // Links are compared over the whole row range, even for empty layers, so a stray link past the
    // count is found.
    for (int point = 0; point < kPointRows; ++point) {
      if (a.PointLink[layer][point] != b.PointLink[layer][point]) {
        return "link at point " + std::to_string(point) + " of layer " + std::to_string(layer);
      }
    }
  }
  return {};
}

}  // namespace vortalis
