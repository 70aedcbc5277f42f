// A drawing surface that records every call, so tests can read back what the renderer drew.
#pragma once

#include <array>
#include <vector>

#include "core/StrokeRecorder.h"

namespace vortalis {

using RecordedStroke = Stroke;

struct RecordedPreviewLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color color = 0;
  bool visible = false;
};

// Besides the strokes: every clear, preview line and refresh.
class RecordingSurface : public StrokeRecorder {
 public:
  void Clear(Color background) override { clears.push_back(background); }
  void ShowPreviewLine(int index, float x1, float y1, float x2, float y2, Color color) override {
    shown.push_back(index);
    preview.at(index) = {x1, y1, x2, y2, color, true};
  }
  void HidePreviewLines(int first) override {
    hideCalls.push_back(first);
    for (int i = first < 1 ? 1 : first; i <= kPreviewLines; ++i) preview[i].visible = false;
  }
  void Refresh() override { ++refreshes; }

  int VisiblePreviewLines() const {
    int count = 0;
    for (int i = 1; i <= kPreviewLines; ++i) count += preview[i].visible ? 1 : 0;
    return count;
  }

  std::vector<Color> clears;
  std::vector<int> shown;      // preview line numbers in the order they were shown
  std::vector<int> hideCalls;  // the `first` of every HidePreviewLines
  std::array<RecordedPreviewLine, kPreviewLines + 1> preview{};  // index 0 unused
  int refreshes = 0;
};

}  // namespace vortalis
