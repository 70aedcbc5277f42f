// The ".vtl" design text: the writer's exact form and the tolerant reader, between the store and
// text. No files and no windows here.
#pragma once

#include <string>
#include <string_view>

#include "core/DesignStore.h"
#include "files/format/FieldReader.h"

namespace vortalis {

// The whole file: the header line, points 1..CurrentPoint of layer 0, then every composite layer
// in use with its header line and points. CR LF line ends.
std::string WriteDesignText(const DesignStore& store);

struct DesignReadResult {
  bool ok = false;
  int line = 0;        // where reading failed
  std::string reason;  // what is wrong there, in a few words
};

// Replaces the design in the store with the one in the text: header, reset of the link tables,
// layer 0's points, then layers while any character is left (a layer header that cannot be read
// ends reading quietly). On failure the store may hold part of the text; callers clear it.
// Never stores a value outside the tables. Does not touch windows, names or Modified.
DesignReadResult ReadDesignText(std::string_view text, DesignStore& store);

// One point line (X, Y, repeats, colour, no-connect flag, bilateral flag) into point `point` of
// `layer`; false when any of its six fields cannot be read. Shared with the piece reader.
bool ReadPointRecord(FieldReader& fields, DesignStore& store, int layer, int point);
// Reads and throws away one point line (six numbers).
bool SkipPointRecord(FieldReader& fields);

}  // namespace vortalis
