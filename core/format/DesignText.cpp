/*
 * Turns a design store into text in two passes over the same layers. The first counts records to
 * size the string for the longest case, the second writes through a bare pointer with no bounds
 * checks, and the unused tail is then cut off. Both passes must therefore choose the same layers
 * and bound the counts alike.
 */
#include "core/format/DesignText.h"

#include <algorithm>

#include "core/format/NumberText.h"

namespace vortalis {

namespace {

// Room for a point line, the longest record: six numbers and the line end. A layer header has only
// five.
constexpr std::size_t kRecordChars = 6 * kMaxNumberChars + 2;
constexpr int kColourColumn = 15;

// A count as far as the tables can hold it; the writer never reads past a table.
int Bounded(int count) {
  return std::clamp(count, 0, kMaxPoint);
}

char* EndLine(char* out) {
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

char* WritePointLine(char* out, const DesignStore& s, int layer, int point) {
  out = WriteFloatNumber(out, s.PointX[layer][point]);
  out = WriteFloatNumber(out, s.PointY[layer][point]);
  out = WriteIntNumber(out, s.PointRepeats[layer][point]);
  out = WriteIntNumber(out, s.PointColor[layer][point]);
  out = WriteIntNumber(out, s.NoConnect[layer][point]);
  out = WriteIntNumber(out, s.Bilateral[layer][point]);
  return EndLine(out);
}

char* WriteLayerHeader(char* out, const DesignStore& s, int layer) {
  out = WriteIntNumber(out, layer);
  out = WriteIntNumber(out, s.LayerParent[layer]);
  out = WriteIntNumber(out, s.LayerAnchor[layer]);
  out = WriteFloatNumber(out, s.LayerScale[layer]);
  // The bounded count, so that the header agrees with the number of point lines that follow it.
  out = WriteIntNumber(out, Bounded(s.LayerCount[layer]));
  return EndLine(out);
}

}  // namespace

std::string WriteDesignText(const DesignStore& s) {
  return WriteDesignText(s, s.CurrentPoint);
}

std::string WriteDesignText(const DesignStore& s, int layer0Points) {
  const int points = Bounded(layer0Points);
  // The 1 is the file's header line; layer 0 has no layer header of its own.
  std::size_t records = 1 + points;
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    if (s.LayerInUse(layer)) records += 1 + Bounded(s.LayerCount[layer]);
  }
  std::string text(records * kRecordChars, '\0');
  char* const start = text.data();

  // Spaces fill up to 14 characters, so the colour's field starts at column 15 unless the count is
  // longer.
  char* out = WriteIntNumber(start, points);
  while (out - start < kColourColumn - 1) *out++ = ' ';
  out = EndLine(WriteIntNumber(out, s.BackgroundColor));

  for (int point = 1; point <= points; ++point) {
    out = WritePointLine(out, s, 0, point);
  }
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    if (!s.LayerInUse(layer)) continue;
    out = WriteLayerHeader(out, s, layer);
    for (int point = 1; point <= Bounded(s.LayerCount[layer]); ++point) {
      out = WritePointLine(out, s, layer, point);
    }
  }
  text.resize(out - start);
  return text;
}

}  // namespace vortalis
