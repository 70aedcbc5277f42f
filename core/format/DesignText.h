// The ".vtl" design text: the writer's exact form and the tolerant reader, between the store and
// text. No files and no windows here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/DesignStore.h"
#include "core/format/FieldReader.h"

namespace vortalis {

// Far above the largest design the writer makes (33 layers of 4096 points, about 12 MB): the
// window and the command-line tool refuse larger files at once, before reading any of it.
constexpr std::size_t kMaxDesignFileBytes = std::size_t{64} << 20;

// The whole file: the header line, points 1..CurrentPoint of layer 0, then every composite layer
// in use with its header line and points. CR LF line ends.
std::string WriteDesignText(const DesignStore& store);
// The same with points 1..layer0Points of layer 0, which may go on past CurrentPoint into the
// points undone: all that Redo could bring back.
std::string WriteDesignText(const DesignStore& store, int layer0Points);

struct DesignReadResult {
  bool ok = false;
  int line = 0;        // where reading failed
  std::string reason;  // what is wrong there, in a few words
  // The line of a complete layer header holding a number too large for its field: reading ended
  // there, the pieces before it are kept, and the user must be told. 0 when nothing was left out.
  int misfitLine = 0;
};

inline constexpr const char* kMisfitHeaderText =
    "a layer header holds a number too large for its field; the pieces from there on are left "
    "out";

// What is said of a text that could not be read: where, and what was wrong there.
inline std::string ReadFailureText(const DesignReadResult& result) {
  return "line " + std::to_string(result.line) + ": " + result.reason;
}

// What is said of a design read up to the layer header on line `misfitLine` that does not fit.
inline std::string MisfitHeaderNotice(int misfitLine) {
  return "line " + std::to_string(misfitLine) + ": " + kMisfitHeaderText;
}

// Replaces the design in the store with the one in the text: header, reset of the link tables,
// layer 0's points, then layers while any character is left (a layer header cut short by the
// end of the text ends reading quietly; one holding a number too large ends it with misfitLine). On
// success LayerCount(0) and HighestPoint equal CurrentPoint: nothing to redo. On failure the store
// may hold part of the text; callers clear it. Never stores a value outside the tables. Does not
// touch windows, names or Modified.
DesignReadResult ReadDesignText(std::string_view text, DesignStore& store);

// Copies everything ReadDesignText writes, and nothing else, from one store to another: a design
// read into a store of its own is taken over with what the other store keeps of its own.
void CopyDesignText(const DesignStore& from, DesignStore& to);

// One layer header line, as the file gives it.
struct LayerHeader {
  std::int16_t layer = 0, parent = 0, anchor = 0;
  float scale = 0;
  std::int16_t count = 0;
  int line = 0;  // where the header begins
};

// Read; Ended: the file ends in it, the design is complete; Misfit: all five fields are there,
// but a number does not fit its field, reading ends; Damaged: text that is no number, or an
// empty field, the read fails.
using LayerHeaderRead = RecordRead;
// Sets `header` when Read; otherwise only its line.
LayerHeaderRead ReadLayerHeader(FieldReader& fields, LayerHeader& header);

// What puts a layer header outside the tables (layer 1..32, parent 0..32, anchor and count
// 0..4096), or nullptr when it fits. A layer number 0 is damage: the writer never writes one.
const char* LayerHeaderFault(const LayerHeader& header);

// One point line (X, Y, repeats, colour, no-connect flag, bilateral flag) into point `point` of
// `layer`, both within the tables; false when any of its six fields cannot be read, and then
// nothing is stored. Shared with the piece reader.
bool ReadPointRecord(FieldReader& fields, DesignStore& store, int layer, int point);
// Reads and throws away one point line (six numbers).
bool SkipPointRecord(FieldReader& fields);

}  // namespace vortalis
