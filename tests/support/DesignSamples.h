// Designs the file tests write and read: the sample design of the format and a design with
// gaps between its pieces and a redo history, and a comparison of two stores' designs.
#pragma once

#include <memory>
#include <string>

#include "core/DesignStore.h"

namespace vortalis {

// Two points on black with one piece of two points hung on point 2 at a quarter of its size.
inline const std::string kSampleDesignLines =
    " 2             0 \r\n"
    "-300  150  6  255  0 -1 \r\n"
    " 450 -75.5  6  65280  0 -1 \r\n";
inline const std::string kSamplePieceLines =
    " 1  0  2  .25  2 \r\n"
    " 0  0  4  16711680  0  0 \r\n"
    " 120.5 -60  4  16711680  0  0 \r\n";
inline const std::string kSampleText = kSampleDesignLines + kSamplePieceLines;

void PutSampleDesign(DesignStore& store);

// Layer 0 shows 5 of 10 placed points; pieces in layers 1 (on point 2) and 3 (on point 8, an
// undone point); layer 2 is empty. CommittedLayers and LastLayer are 3.
void PutDesignWithPieces(DesignStore& store);

// Layer 0 of 30 points of 12 mirrored parts (24 copies each) carrying, on point 30, a chain of
// `pieces` pieces, each hung on point 20 of the one before: the first of 20 points and the
// others of 25, all of 99 mirrored parts. Layer 0 and the first piece ask for 96,270 strokes,
// the second piece alone for 23.6 million: with two or more pieces the design is over the
// stroke budget, and only layer 0 and the first piece fit it whole.
void PutChainedPieces(DesignStore& store, int pieces);

// Layer 0 and the 32 pieces, each a single point of 99 bilateral parts carrying the next piece:
// 198 to the power 33 strokes if drawn in full.
void PutChainOfAllPieces(DesignStore& store);

void PutPoint(DesignStore& store, int layer, int point, float x, float y, int repeats, Color color,
              Logical noConnect, Logical bilateral);

// The first way in which the designs held by two stores differ, empty when they are the same:
// layer 0 up to CurrentPoint, the background, every layer's count, and every piece in use with
// its place and points, and all links.
std::string FirstDifference(const DesignStore& expected, const DesignStore& actual);

inline std::unique_ptr<DesignStore> NewStore() {
  return std::make_unique<DesignStore>();
}

}  // namespace vortalis
