// Writing and reading the largest design file (layer 0 and 32 pieces of 4096 points), against
// bare loops of std::to_chars and std::from_chars over the same numbers.
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "bench/Benchmarks.h"
#include "bench/LargeDesigns.h"
#include "core/format/DesignText.h"

namespace vortalis {

namespace {

// Built on the first call and kept, so the benchmarks here work on the same design and none builds
// it inside its timed loop.
const DesignStore& SharedLargestFile() {
  static const std::unique_ptr<DesignStore> store = vortalis::LargestFile();
  return *store;
}

char* Put(char* out, int value) {
  // No error is looked at, as 32 characters hold any value: an int needs at most 11 (-2147483648),
  // and a float at seven digits about 13 (-1.234567e-38).
  out = std::to_chars(out, out + 32, value).ptr;
  *out++ = ' ';
  return out;
}
// Seven significant digits, as the design file holds them.
char* Put(char* out, float value) {
  out = std::to_chars(out, out + 32, value, std::chars_format::general, 7).ptr;
  *out++ = ' ';
  return out;
}

char* PutPoint(char* out, const DesignStore& s, int layer, int point) {
  // The innermost Put runs first, so the fields come out as X, Y, repeats, colour, NoConnect,
  // Bilateral, each call going on where the one inside it stopped. FloatFields repeats this order
  // and must change with it.
  out = Put(Put(Put(Put(Put(Put(out, s.PointX[layer][point]), s.PointY[layer][point]),
                        s.PointRepeats[layer][point]),
                    s.PointColor[layer][point]),
                s.NoConnect[layer][point]),
            s.Bilateral[layer][point]);
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// The same numbers in the same order, floats to seven significant digits, nothing else.
std::size_t BareWrite(const DesignStore& s, char* start) {
  char* out = Put(Put(start, s.CurrentPoint), s.BackgroundColor);
  for (int point = 1; point <= s.CurrentPoint; ++point) out = PutPoint(out, s, 0, point);
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    if (!s.LayerInUse(layer)) continue;
    out = Put(out, layer);
    out = Put(out, s.LayerParent[layer]);
    out = Put(out, s.LayerAnchor[layer]);
    out = Put(out, s.LayerScale[layer]);
    out = Put(out, s.LayerCount[layer]);
    for (int point = 1; point <= s.LayerCount[layer]; ++point) out = PutPoint(out, s, layer, point);
  }
  return static_cast<std::size_t>(out - start);
}

// Which fields of the file are floats, in order.
std::vector<bool> FloatFields(const DesignStore& s) {
  // The two leading integers are CurrentPoint and BackgroundColor, as BareWrite puts them.
  std::vector<bool> floats(2, false);
  auto points = [&](int count) {
    for (int i = 0; i < count; ++i)
      floats.insert(floats.end(), {true, true, false, false, false, false});
  };
  points(s.CurrentPoint);
  for (int layer = 1; layer <= kMaxLayer; ++layer) {
    if (!s.LayerInUse(layer)) continue;
    // Layer number, parent, anchor, scale and count: only the scale is a float. With all 32 layers
    // in use at 4096 points, the list has 2 + 24576 + 32 * 24581 = 811170 entries.
    floats.insert(floats.end(), {false, false, false, true, false});
    points(s.LayerCount[layer]);
  }
  return floats;
}

// Every field of the text converted in turn, blanks skipped, nothing checked.
double BareRead(const std::string& text, const std::vector<bool>& floats) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // Adding up the values gives the caller one result that depends on every conversion, so none can
  // be left out as unused.
  double sum = 0;
  for (const bool isFloat : floats) {
    while (p != end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
    if (isFloat) {
      float value = 0;
      // from_chars skips no leading blanks, hence the loop above. Where it finds no number it
      // returns the pointer it was given, so this field and the ones after it would all count as
      // zero: the flags must match the text exactly.
      p = std::from_chars(p, end, value).ptr;
      sum += value;
    } else {
      int value = 0;
      p = std::from_chars(p, end, value).ptr;
      sum += value;
    }
  }
  return sum;
}

void WriteByDesignText(benchmark::State& state) {
  const DesignStore& store = SharedLargestFile();
  for (auto _ : state) {
    std::string text = WriteDesignText(store);
    benchmark::DoNotOptimize(text.data());
  }
  // The text is written once more just for its length, after the loop, where it is no longer
  // timed.
  state.SetBytesProcessed(state.iterations() * WriteDesignText(store).size());
}

void WriteByToChars(benchmark::State& state) {
  const DesignStore& store = SharedLargestFile();
  // BareWrite checks no bound, so the buffer must hold all it puts out. It is allocated once,
  // before the loop, whereas WriteByDesignText gets a new string in each round.
  std::string buffer(WriteDesignText(store).size() * 2, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(BareWrite(store, buffer.data()));
    // Nothing reads the buffer afterwards; this makes the compiler treat memory as used, so that
    // the writes stay.
    benchmark::ClobberMemory();
  }
}

void ReadByDesignText(benchmark::State& state) {
  const std::string text = WriteDesignText(SharedLargestFile());
  // One store is read into again and again, so making its large tables is not part of the time.
  auto store = std::make_unique<DesignStore>();
  for (auto _ : state) {
    const DesignReadResult result = ReadDesignText(text, *store);
    if (!result.ok) state.SkipWithError(result.reason.c_str());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}

void ReadByFromChars(benchmark::State& state) {
  const std::string text = WriteDesignText(SharedLargestFile());
  // Worked out ahead of the loop, so that BareRead is timed for skipping blanks and converting
  // alone.
  const std::vector<bool> floats = FloatFields(SharedLargestFile());
  for (auto _ : state) benchmark::DoNotOptimize(BareRead(text, floats));
}

}  // namespace

void RegisterFileBenchmarks(std::vector<Figure>& figures) {
  using Body = void (*)(benchmark::State&);
  // The figures below refer to the benchmarks by these same strings, so a name changed here must
  // be changed there too.
  const std::pair<const char*, Body> benchmarks[] = {{"File/Write/Vortalis", WriteByDesignText},
                                                     {"File/Write/to_chars", WriteByToChars},
                                                     {"File/Read/Vortalis", ReadByDesignText},
                                                     {"File/Read/from_chars", ReadByFromChars}};
  for (const auto& [name, body] : benchmarks) {
    benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMillisecond);
  }
  figures.push_back({"write the largest file",
                     {"File/Write/Vortalis"},
                     {"File/Write/to_chars"},
                     Target::RatioAtMost,
                     1.5,
                     ""});
  figures.push_back({"read the largest file",
                     {"File/Read/Vortalis"},
                     {"File/Read/from_chars"},
                     Target::RatioAtMost,
                     1.5,
                     ""});
}

}  // namespace vortalis
