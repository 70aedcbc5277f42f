// The design store: every table, counter, flag and name the program keeps about the design.
// One long-lived object of fixed-size tables; commands read and write its fields directly.
#pragma once

#include <cstdint>
#include <string>

namespace vortalis {

constexpr int kMaxPoint = 4096;            // point numbers 1..4096; row 0 is a sentinel
constexpr int kPointRows = kMaxPoint + 1;  // rows 0..4096
constexpr int kMaxLayer = 32;              // composite layers 1..32; layer 0 is the user's design
constexpr int kLayers = kMaxLayer + 1;     // layers 0..32
constexpr int kPreviewLines = 198;         // twice the largest number of parts

// Logical values as the files and the option buttons hold them.
using Logical = std::int16_t;
constexpr Logical kTrue = -1;
constexpr Logical kFalse = 0;

inline constexpr const char* kUntitled = "(untitled)";

// Colours are 0x00BBGGRR, red in the low byte.
using Color = std::int32_t;

struct DesignStore {
  // Point tables, indexed [layer][point]. Index 0 of every layer is the sentinel row whose
  // no-connect flag is always set, so point 1 of a layer is always a dot.
  float PointX[kLayers][kPointRows];
  float PointY[kLayers][kPointRows];
  std::int16_t PointRepeats[kLayers][kPointRows];
  Color PointColor[kLayers][kPointRows];
  Logical NoConnect[kLayers][kPointRows];
  Logical Bilateral[kLayers][kPointRows];
  std::int16_t PointLink[kLayers][kPointRows];

  // Layer tables.
  std::int16_t LayerCount[kLayers];   // points in the layer; entry 0 equals CurrentPoint
  std::int16_t LayerParent[kLayers];  // layer a piece hangs on
  std::int16_t LayerAnchor[kLayers];  // point of the parent the piece hangs on
  float LayerScale[kLayers];          // size relative to the parent

  std::int16_t CurrentPoint = 0;     // history cursor: points of layer 0 shown
  std::int16_t HighestPoint = 0;     // highest point placed since the last clear or read
  std::int16_t CommittedLayers = 0;  // highest composite layer in confirmed use
  std::int16_t LastLayer = 0;        // highest composite layer in use, tentative piece included

  Color PenColor = 0;
  Color BackgroundColor = 0;

  bool Placing = false;
  bool BreakPending = false;
  bool KeyboardMode = false;
  bool Modified = false;

  std::int16_t PreviewLineCount = 0;
  float CentreX = 2902;  // 5805 / 2, rounded half to even
  float CentreY = 2902;

  std::string LoadPath = kUntitled;
  std::string DesignTitle = kUntitled;
  std::string SavePath = kUntitled;
  std::string SaveTitle = kUntitled;
  std::string LoadTitle = kUntitled;
  std::string LoadDialogPath = kUntitled;
  std::string BitmapPath;
  // The picture last saved, at BitmapPath, was of the design now open: a later export offers
  // that file again. Another design is offered its own name beside it instead.
  bool BitmapPathIsThisDesigns = false;

  DesignStore();

  // Clears no-connect flags, layer counts and links, then sets the sentinel no-connect flag of
  // row 0 in every layer. Positions, colours, parents and scales keep stale values on purpose:
  // every reader is bounded by the counts and links.
  void ResetLinkTables();

  bool LayerInUse(int layer) const { return LayerCount[layer] > 0; }
};

}  // namespace vortalis
