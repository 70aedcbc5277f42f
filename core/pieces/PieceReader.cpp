#include "core/pieces/PieceReader.h"

#include <algorithm>
#include <cstdint>

#include "core/format/DesignText.h"
#include "core/format/FieldReader.h"
#include "core/format/NumberText.h"
#include "core/pieces/PieceLayers.h"
#include "core/pieces/SizeText.h"

namespace vortalis {

namespace {

// The scale stays text until the header is known to fit the tables.
struct PieceLayerHeader {
  std::int16_t layer = 0, parent = 0, anchor = 0, count = 0;
  std::string scale;
  int line = 0;  // where the header begins
};

// A header cut short by the end of the file, or one that cannot be read, ends the file quietly;
// one whose five fields are all there but hold a number too large for its field ends it too,
// and the user is told.
RecordRead ReadLayerHeader(FieldReader& fields, PieceLayerHeader& h) {
  return fields.ReadRecord(
      [&] {
        const bool ok = fields.ReadInt16(h.layer);
        h.line = fields.Line();
        return ok;
      },
      [&] { return fields.ReadInt16(h.parent); }, [&] { return fields.ReadInt16(h.anchor); },
      [&] { return fields.ReadFieldText(h.scale); }, [&] { return fields.ReadInt16(h.count); });
}

// A scale written as a number too large for a 32-bit float, the way the design reader sees it.
bool ScaleBeyondFloat(const std::string& scale) {
  FieldReader field(scale);
  float value = 0;
  return !field.ReadFloat(value) && field.LastError() == FieldError::DoesNotFit;
}

// The file's own numbers must name its own tables: pieces 1..32 on layers 0..32.
bool InFileTables(const PieceLayerHeader& h) {
  return h.layer >= 1 && h.layer <= kMaxLayer && h.parent >= 0 && h.parent <= kMaxLayer &&
         h.anchor >= 0 && h.anchor <= kMaxPoint && h.count >= 0 && h.count <= kMaxPoint;
}

// On a failure the layer keeps only the points that were read.
bool ReadLayerPoints(FieldReader& fields, DesignStore& s, int layer, int count) {
  for (int i = 1; i <= count; ++i) {
    if (!ReadPointRecord(fields, s, layer, i)) {
      s.LayerCount[layer] = static_cast<std::int16_t>(i - 1);
      return false;
    }
  }
  return true;
}

bool SkipLayerPoints(FieldReader& fields, int count) {
  for (int i = 1; i <= count; ++i) {
    if (!SkipPointRecord(fields)) return false;
  }
  return true;
}

// Free numbers above the committed layers lose every old link, and so does what hangs on them.
void CleanFreeLayersAbove(DesignStore& s, int committed) {
  std::uint64_t free = 0;
  for (int layer = committed + 1; layer <= kMaxLayer; ++layer) {
    if (!s.LayerInUse(layer)) free |= std::uint64_t{1} << layer;
  }
  FreeLayers(s, free);
}

// The file's pieces, while any character is left. False on a failed read.
bool ReadFileLayers(DesignStore& s, FieldReader& fields, PieceReadResult& result) {
  std::uint64_t given = 0;  // bit n: the file's layer n came already, taken or left out
  while (fields.AnyCharacterLeft()) {
    PieceLayerHeader h;
    const RecordRead header = ReadLayerHeader(fields, h);
    if (header == RecordRead::Misfit) result.misfitLine = h.line;
    if (header != RecordRead::Read) return true;
    if (!InFileTables(h)) return false;
    // A layer given twice is a damaged file, even when the first time gave it no points or it
    // was left out: so no file asks for more than one message for each of its 32 layers.
    const std::uint64_t bit = std::uint64_t{1} << h.layer;
    if ((given & bit) != 0) return false;
    given |= bit;
    const int layer = s.CommittedLayers + h.layer + 1;
    const int parent = s.CommittedLayers + h.parent + 1;
    // A piece whose parent was left out is left out too.
    if (CheckLayerCapacity(std::max(layer, parent))) {
      ++result.layersRefused;
      if (!SkipLayerPoints(fields, h.count)) return false;
      continue;
    }
    float scale = 0;
    if (!ReadSizeText(h.scale, scale)) {
      if (!ScaleBeyondFloat(h.scale)) return false;
      result.misfitLine = h.line;
      return true;
    }
    if (s.LayerInUse(layer)) return false;
    s.LastLayer = std::max<std::int16_t>(s.LastLayer, static_cast<std::int16_t>(layer));
    s.LayerCount[layer] = h.count;
    s.LayerParent[layer] = static_cast<std::int16_t>(parent);
    s.LayerAnchor[layer] = h.anchor;
    s.LayerScale[layer] = scale;
    HangPiece(s, layer, parent, h.anchor);
    if (!ReadLayerPoints(fields, s, layer, h.count)) return false;
  }
  return true;
}

}  // namespace

PieceReadResult ReadPieceText(DesignStore& s, std::string_view text, const std::string& sizeText) {
  PieceReadResult result;
  const auto failed = [&result] {
    result.outcome = PieceRead::Failed;
    return result;
  };
  FieldReader fields(text);
  std::int16_t count = 0;
  std::int32_t background = 0;  // read and not used
  if (!fields.ReadInt16(count) || !fields.ReadInt32(background)) return failed();
  if (count < 0 || count > kMaxPoint) return failed();

  const int piece = s.LastLayer + 1;
  if (CheckLayerCapacity(piece)) {
    result.layersRefused = 1;
    return result;
  }
  float scale = 0;
  if (!ReadSizeText(sizeText, scale)) return failed();
  scale = AsAFileHoldsIt(scale);  // a size typed in the box, as a save keeps it

  CleanFreeLayersAbove(s, s.CommittedLayers);
  s.LastLayer = static_cast<std::int16_t>(piece);
  s.LayerCount[piece] = count;
  s.LayerParent[piece] = 0;
  s.LayerAnchor[piece] = s.CurrentPoint;
  s.LayerScale[piece] = scale;
  HangPiece(s, piece, 0, s.CurrentPoint);

  const bool read = ReadLayerPoints(fields, s, piece, count) && ReadFileLayers(s, fields, result);
  CleanFreeLayersAbove(s, s.CommittedLayers);  // a layer left empty must not keep a link
  return read ? result : failed();
}

}  // namespace vortalis
