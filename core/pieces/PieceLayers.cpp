#include "core/pieces/PieceLayers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vortalis {

namespace {

bool IsComposite(int layer) {
  return layer >= 1 && layer <= kMaxLayer;
}

// Every link in the tables that names `from` names `to` instead (0 clears them).
void RenameLinks(DesignStore& s, int from, int to) {
  std::int16_t* links = &s.PointLink[0][0];
  std::replace(links, links + kLayers * kPointRows, static_cast<std::int16_t>(from),
               static_cast<std::int16_t>(to));
}

std::uint64_t Bit(int layer) {
  return std::uint64_t{1} << layer;
}

// Composite layers 1..32 as bits of a set.
constexpr std::uint64_t kCompositeLayers = ((std::uint64_t{1} << (kMaxLayer + 1)) - 1) & ~1ull;

bool Named(std::uint64_t layers, int layer) {
  return layer >= 1 && layer <= kMaxLayer && (layers & Bit(layer)) != 0;
}

}  // namespace

void FreeLayers(DesignStore& s, std::uint64_t layers) {
  layers &= kCompositeLayers;
  if (layers == 0) return;
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    if (!Named(layers, layer)) continue;
    s.LayerCount[layer] = 0;
    std::memset(s.PointLink[layer], 0, sizeof s.PointLink[layer]);
  }
  // One pass over every link of the tables, whatever the number of layers freed. Nearly all
  // links are 0, so they are looked at four to a word and a word of zeros is passed over.
  std::int16_t* links = &s.PointLink[0][0];
  constexpr std::size_t kLinks = sizeof s.PointLink / sizeof links[0];
  std::size_t i = 0;
  for (; i + 4 <= kLinks; i += 4) {
    std::uint64_t word;
    std::memcpy(&word, links + i, sizeof word);
    if (word == 0) continue;
    for (std::size_t k = i; k < i + 4; ++k) {
      if (Named(layers, links[k])) links[k] = 0;
    }
  }
  for (; i < kLinks; ++i) {
    if (Named(layers, links[i])) links[i] = 0;
  }
  // A link under a free number may name a piece that hangs elsewhere; what hangs here is what
  // names a freed layer as its parent.
  std::uint64_t hung = 0;
  for (int piece = 1; piece <= kMaxLayer; ++piece) {
    if (s.LayerInUse(piece) && Named(layers, s.LayerParent[piece])) hung |= Bit(piece);
  }
  FreeLayers(s, hung);  // their counts are 0 once freed, so a cycle ends here
}

void FreeLayer(DesignStore& s, int layer) {
  if (IsComposite(layer)) FreeLayers(s, Bit(layer));
}

void MoveLayer(DesignStore& s, int from, int to) {
  if (!IsComposite(from) || !IsComposite(to) || from == to) return;
  s.LayerCount[to] = s.LayerCount[from];
  s.LayerParent[to] = s.LayerParent[from];
  s.LayerAnchor[to] = s.LayerAnchor[from];
  s.LayerScale[to] = s.LayerScale[from];
  s.LayerCount[from] = s.LayerParent[from] = s.LayerAnchor[from] = 0;
  s.LayerScale[from] = 0;
  const int count = std::clamp<int>(s.LayerCount[to], 0, kMaxPoint);
  for (int i = 1; i <= count; ++i) {
    s.PointX[to][i] = std::exchange(s.PointX[from][i], 0.0f);
    s.PointY[to][i] = std::exchange(s.PointY[from][i], 0.0f);
    s.PointRepeats[to][i] = std::exchange(s.PointRepeats[from][i], std::int16_t{0});
    s.PointColor[to][i] = std::exchange(s.PointColor[from][i], Color{0});
    s.NoConnect[to][i] = std::exchange(s.NoConnect[from][i], kFalse);
    s.Bilateral[to][i] = std::exchange(s.Bilateral[from][i], kFalse);
  }
  for (int point = 0; point < kPointRows; ++point) {
    s.PointLink[to][point] = std::exchange(s.PointLink[from][point], std::int16_t{0});
  }
  RenameLinks(s, from, to);
  for (int piece = 1; piece <= kMaxLayer; ++piece) {
    if (s.LayerInUse(piece) && s.LayerParent[piece] == from) {
      s.LayerParent[piece] = static_cast<std::int16_t>(to);
    }
  }
}

void HangPiece(DesignStore& s, int layer, int parent, int anchor) {
  const int earlier = s.PointLink[parent][anchor];
  s.PointLink[parent][anchor] = static_cast<std::int16_t>(layer);
  if (earlier != layer) FreeLayer(s, earlier);
}

void RemoveTentativeLayers(DesignStore& s) {
  for (int layer = s.CommittedLayers + 1; layer <= s.LastLayer; ++layer) FreeLayer(s, layer);
  s.LastLayer = s.CommittedLayers;
}

void CompactCommittedLayers(DesignStore& s) {
  const int top = s.CommittedLayers;  // the scan goes on to here while CommittedLayers falls
  for (int i = 1; i <= top; ++i) {
    if (s.LayerInUse(i)) continue;
    FreeLayer(s, i);
    for (int j = s.CommittedLayers; j > i; --j) {
      if (!s.LayerInUse(j)) continue;
      MoveLayer(s, j, i);
      s.CommittedLayers = static_cast<std::int16_t>(j - 1);
      break;
    }
  }
  // Free layers with none in use above them are room again too: kept, they would fill the
  // tables with pieces long taken away until none could be inserted.
  while (s.CommittedLayers > 0 && !s.LayerInUse(s.CommittedLayers)) {
    FreeLayer(s, s.CommittedLayers);
    --s.CommittedLayers;
  }
}

}  // namespace vortalis
