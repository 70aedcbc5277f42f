// The tolerant reader of the design text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/format/DesignText.h"

namespace vortalis {

namespace {

// Turns the text of a design into the arrays of a DesignStore. The text holds a point count and a
// background colour, the points of layer 0, then for each further layer a header of five fields
// followed by its points. One FieldReader moves through it all, so every field must be read in
// exactly this order. Values enter the store as reading goes on, so a failed result leaves it
// partly overwritten.
struct PointFields {
  float x, y;
  std::int16_t repeats;
  Color color;
  Logical noConnect, bilateral;
};

bool ReadPointFields(FieldReader& fields, PointFields& p) {
  // The && chain stops at the first bad field, so the reader's last error and line still describe
  // that field.
  return fields.ReadFloat(p.x) && fields.ReadFloat(p.y) && fields.ReadInt16(p.repeats) &&
         fields.ReadInt32(p.color) && fields.ReadInt16(p.noConnect) &&
         fields.ReadInt16(p.bilateral);
}

const char* Describe(FieldError error) {
  switch (error) {
    case FieldError::EndOfText:
      return "the file ends";
    case FieldError::EmptyField:
      return "an empty field";
    case FieldError::NotANumber:
      return "not a number";
    case FieldError::DoesNotFit:
      return "a number too large for its field, or not whole";
    case FieldError::None:
      break;
  }
  return "no fault";
}

DesignReadResult Failed(int line, std::string reason) {
  return {false, line, std::move(reason)};
}

// Must run before anything else is read, since it takes the reader's latest error and line; gives,
// say, "not a number in point 3 of layer 2".
DesignReadResult FieldFailed(const FieldReader& fields, const std::string& where) {
  return Failed(fields.Line(), std::string(Describe(fields.LastError())) + " in " + where);
}

std::string PointPlace(int layer, int point) {
  return "point " + std::to_string(point) + " of layer " + std::to_string(layer);
}

}  // namespace

bool ReadPointRecord(FieldReader& fields, DesignStore& store, int layer, int point) {
  // Gathered locally first, so a record that breaks off midway changes nothing in the store. The
  // indexes are not checked here; the caller keeps them in range.
  PointFields p;
  if (!ReadPointFields(fields, p)) return false;
  store.PointX[layer][point] = p.x;
  store.PointY[layer][point] = p.y;
  store.PointRepeats[layer][point] = p.repeats;
  store.PointColor[layer][point] = p.color;
  store.NoConnect[layer][point] = p.noConnect;
  store.Bilateral[layer][point] = p.bilateral;
  return true;
}

bool SkipPointRecord(FieldReader& fields) {
  // Skipping still converts all six fields, so a damaged record fails here as well.
  PointFields p;
  return ReadPointFields(fields, p);
}

LayerHeaderRead ReadLayerHeader(FieldReader& fields, LayerHeader& h) {
  LayerHeader read;
  const LayerHeaderRead outcome = fields.ReadRecord(
      [&] {
        const bool ok = fields.ReadInt16(read.layer);
        // Noted right after the layer number, because the header's other fields may stand on later
        // lines.
        read.line = fields.Line();
        return ok;
      },
      [&] { return fields.ReadInt16(read.parent); }, [&] { return fields.ReadInt16(read.anchor); },
      [&] { return fields.ReadFloat(read.scale); }, [&] { return fields.ReadInt16(read.count); });
  // Only a whole header replaces h, but its line is handed back for every outcome.
  if (outcome == LayerHeaderRead::Read) h = read;
  h.line = read.line;
  return outcome;
}

const char* LayerHeaderFault(const LayerHeader& h) {
  // These bounds keep later array indexes and the bit shift by layer valid. The messages spell the
  // limits out, so they change together with the constants.
  if (h.layer < 1 || h.layer > kMaxLayer) return "layer number outside 1..32";
  if (h.parent < 0 || h.parent > kMaxLayer) return "parent layer outside 0..32";
  if (h.anchor < 0 || h.anchor > kMaxPoint) return "anchor point outside 0..4096";
  if (h.count < 0 || h.count > kMaxPoint) return "layer point count outside 0..4096";
  return nullptr;
}

DesignReadResult ReadDesignText(std::string_view text, DesignStore& s) {
  FieldReader fields(text);
  std::int16_t count;
  Color background;
  int misfitLine = 0;
  if (!fields.ReadInt16(count)) return FieldFailed(fields, "the header's point count");
  if (count < 0 || count > kMaxPoint) return Failed(fields.Line(), "point count outside 0..4096");
  if (!fields.ReadInt32(background)) return FieldFailed(fields, "the header's background colour");
  s.CurrentPoint = count;
  s.BackgroundColor = background;
  s.ResetLinkTables();
  s.CommittedLayers = 0;
  for (int point = 1; point <= count; ++point) {
    if (!ReadPointRecord(fields, s, 0, point)) return FieldFailed(fields, PointPlace(0, point));
  }

  std::uint64_t given = 0;  // bit n: layer n was given by this file
  while (fields.AnyCharacterLeft()) {
    LayerHeader h;
    const LayerHeaderRead outcome = ReadLayerHeader(fields, h);
    // A header cut short by the end of the text is dropped and the read still succeeds; points cut
    // short are a failure.
    if (outcome == LayerHeaderRead::Ended) break;
    if (outcome == LayerHeaderRead::Misfit) {
      // Reading stops here yet succeeds: the layers before this one stay, and the result carries
      // the line.
      misfitLine = h.line;
      break;
    }
    if (outcome == LayerHeaderRead::Damaged) return FieldFailed(fields, "a layer header");
    if (const char* fault = LayerHeaderFault(h)) return Failed(h.line, fault);
    // A layer given again moves: the design holds one place for each layer, and a save writes
    // only that one, so the piece is not left drawn where it was first hung too.
    if (given & (std::uint64_t{1} << h.layer)) {
      std::int16_t& earlier = s.PointLink[s.LayerParent[h.layer]][s.LayerAnchor[h.layer]];
      // Layer 2 hung at point 5 of layer 0 and given again elsewhere clears that link, unless
      // another layer has taken the place since.
      if (earlier == h.layer) earlier = 0;
    }
    given |= std::uint64_t{1} << h.layer;
    s.LayerCount[h.layer] = h.count;
    s.LayerParent[h.layer] = h.parent;
    s.LayerAnchor[h.layer] = h.anchor;
    s.LayerScale[h.layer] = h.scale;
    s.PointLink[h.parent][h.anchor] = h.layer;
    // Layers may come in any order or with gaps: 3 and then 1 leaves 3.
    s.CommittedLayers = std::max(s.CommittedLayers, h.layer);
    for (int point = 1; point <= h.count; ++point) {
      if (!ReadPointRecord(fields, s, h.layer, point)) {
        return FieldFailed(fields, PointPlace(h.layer, point));
      }
    }
  }

  s.LayerCount[0] = s.HighestPoint = s.CurrentPoint;
  return {true, fields.Line(), {}, misfitLine};
}

void CopyDesignText(const DesignStore& from, DesignStore& to) {
  // The sizes are right only while these members are true arrays, not pointers. The two stores
  // must be distinct, and a member added to the design needs its own line here.
  std::memcpy(to.PointX, from.PointX, sizeof to.PointX);
  std::memcpy(to.PointY, from.PointY, sizeof to.PointY);
  std::memcpy(to.PointRepeats, from.PointRepeats, sizeof to.PointRepeats);
  std::memcpy(to.PointColor, from.PointColor, sizeof to.PointColor);
  std::memcpy(to.NoConnect, from.NoConnect, sizeof to.NoConnect);
  std::memcpy(to.Bilateral, from.Bilateral, sizeof to.Bilateral);
  std::memcpy(to.PointLink, from.PointLink, sizeof to.PointLink);
  std::memcpy(to.LayerCount, from.LayerCount, sizeof to.LayerCount);
  std::memcpy(to.LayerParent, from.LayerParent, sizeof to.LayerParent);
  std::memcpy(to.LayerAnchor, from.LayerAnchor, sizeof to.LayerAnchor);
  std::memcpy(to.LayerScale, from.LayerScale, sizeof to.LayerScale);
  to.CurrentPoint = from.CurrentPoint;
  to.HighestPoint = from.HighestPoint;
  to.CommittedLayers = from.CommittedLayers;
  to.BackgroundColor = from.BackgroundColor;
}

}  // namespace vortalis
