// The tolerant reader: every case is a small text read into a store that already holds a
// design with pieces, so anything the read forgets to replace shows.
#include <gtest/gtest.h>

#include "core/format/DesignText.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

const std::string kSampleWithoutPiece = kSampleDesignLines;

// The example design's layer 0 lines followed by one layer header and the piece's points.
std::string WithLayerHeader(const std::string& header) {
  return kSampleDesignLines + header + "\r\n 0  0  4  16711680  0  0 \r\n 1  1  4  0  0  0 \r\n";
}

// One row of the table. For a failing text only failLine is compared; for the others readsAs,
// committedLayers and misfitLine are. Lines count from 1, so a misfitLine of 0 says that no misfit
// was reported.
struct ReadCase {
  const char* name;
  std::string text;
  // Read: the design as the writer puts it. Failed: empty, and failLine says where.
  std::string readsAs;
  // The highest layer number read, which equals a count only when no number is skipped: layers 2
  // and 1, given in that order, make 2, and an empty design makes 0.
  int committedLayers = 0;
  int failLine = 0;
  int misfitLine = 0;  // a complete layer header that does not fit ended the design here
};

ReadCase Reads(const char* name, std::string text, std::string readsAs, int committed) {
  return {name, std::move(text), std::move(readsAs), committed, 0, 0};
}

// Read up to a complete layer header holding a number too large, on line `misfit`.
ReadCase ReadsUpTo(const char* name, std::string text, std::string readsAs, int committed,
                   int misfit) {
  // A misfit still counts as a successful read: failLine stays 0, and only misfitLine tells that
  // the text from there on was left out.
  return {name, std::move(text), std::move(readsAs), committed, 0, misfit};
}

// Leaving readsAs empty is what sends a case down the failing branch of the test, so a case that
// should read must always give its text.
ReadCase Fails(const char* name, std::string text, int line) {
  return {name, std::move(text), {}, 0, line, 0};
}

// Bytes that hold no design: a NUL, Ctrl-Z.
const std::string kNuls(8, '\0');
const std::string kCtrlZ = "\x1A";
const std::string kByteOrderMark = "\xEF\xBB\xBF";
// Spelled as the writer spells it, so that the same string serves as input and as expected output
// where layers come out of order.
const std::string kOnePiecePoint = " 0  0  4  16711680  0  0 \r\n";

const ReadCase kCases[] = {
    Reads("the written form", kSampleText, kSampleText, 1),
    Reads("commas with and without spaces, no final line end",
          "2,0\r\n-300,150,6,255,0,-1\r\n450 , -75.5 ,6, 65280,0,-1\r\n1,0,2,.25,2\r\n"
          "0,0,4,16711680,0,0\r\n120.5,-60,4,16711680,0,0",
          kSampleText, 1),
    Reads("header 2,0 then one number a line",
          "2,0\r\n-300\r\n150\r\n6\r\n255\r\n0\r\n-1\r\n450\r\n-75.5\r\n6\r\n65280\r\n0\r\n-1\r\n",
          kSampleWithoutPiece, 0),
    Reads("records split over lines and sharing lines, LF and CR alone",
          "2 0 -300\n150 6 255 0 -1 450 -75.5\r6 65280\r\n0\t-1 1 0 2 .25 2 0 0 4 16711680 0 0 "
          "120.5 -60 4\n\n16711680 0 0",
          kSampleText, 1),
    Reads("exponents, plus signs, zeros before the point, whole numbers as decimals",
          "2.0 0E0\r\n-3E2 +1.5e+02 6 255.0 0 -1\r\n4.5E2 -755e-1 6 65280 -0 -1\r\n"
          "1 0 2 0.25 2\r\n0.0 -0 4 16711680 0 0\r\n1.205E+02 -6.0e1 4 1.671168e7 0 0\r\n",
          kSampleText, 1),
    Reads("a position below a float's range reads as zero",
          kSampleDesignLines + " 1  0  2  .25  2 \r\n 1e-60  0  4  16711680  0  0 \r\n" +
              " 120.5 -60  4  16711680  0  0 \r\n",
          kSampleText, 1),
    Reads("a position and a scale below even a double's range read as zero",
          kSampleDesignLines + " 1  0  2  .25  2 \r\n ." + std::string(400, '0') +
              "1  -0E-99999999999999999999  4  16711680  0  0 \r\n" +
              " 120.5 -60  4  16711680  0  0 \r\n",
          kSampleText, 1),
    Reads("a piece scaled by less than a double can hold keeps its place",
          kSampleDesignLines + " 1  0  2  1E-400  2 \r\n 0  0  4  16711680  0  0 \r\n" +
              " 120.5 -60  4  16711680  0  0 \r\n",
          kSampleDesignLines + " 1  0  2  0  2 \r\n" + kSamplePieceLines.substr(19), 1),
    Reads("trailing blank lines and stray spaces", kSampleText + "\r\n\r\n   \r\n  ", kSampleText,
          1),
    Reads("a cut-short last layer header", kSampleText + " 2  1  1 ", kSampleText, 1),
    ReadsUpTo("a layer number too large for its field ends the design",
              kSampleText + " 70000  0  1  1  1 \r\n 0 0 1 1 0 0 \r\n", kSampleText, 1, 7),
    ReadsUpTo("an anchor too large for its field ends the design",
              kSampleText + " 2  1  99999  1  1 \r\n 0 0 1 1 0 0 \r\n" + WithLayerHeader(""),
              kSampleText, 1, 7),
    ReadsUpTo("a scale beyond a float ends the design, split over lines",
              kSampleText + " 2  1\r\n 1  1e39\r\n 1 \r\n 0 0 1 1 0 0 \r\n", kSampleText, 1, 7),
    ReadsUpTo("a misfit among letters is still complete", kSampleText + " 2  1  99999  x  1 ",
              kSampleText, 1, 7),
    Reads("a misfit header cut short by the end is quiet", kSampleText + " 2  1  99999  1 ",
          kSampleText, 1),
    Reads("a byte-order mark before the header", kByteOrderMark + kSampleText, kSampleText, 1),
    Reads("NULs after the last line", kSampleText + kNuls, kSampleText, 1),
    Reads("Ctrl-Z after the last line", kSampleText + kCtrlZ, kSampleText, 1),
    Reads("separators after the last line", kSampleText + ",, ,\t\r\n,\r\n", kSampleText, 1),
    Reads("NULs, Ctrl-Z and blanks mixed after a line without its end",
          kSampleText.substr(0, kSampleText.size() - 2) + kNuls + kCtrlZ + "\r\n" + kNuls,
          kSampleText, 1),
    Reads("all of it at once", kByteOrderMark + kSampleText + "\r\n" + kCtrlZ + kNuls, kSampleText,
          1),
    Reads("an empty design", " 0             255 \r\n", " 0             255 \r\n", 0),
    Reads("layers given from the highest down",
          kSampleDesignLines + " 2  0  1  .5  1 \r\n" + kOnePiecePoint + " 1  0  2  .25  1 \r\n" +
              kOnePiecePoint,
          kSampleDesignLines + " 1  0  2  .25  1 \r\n" + kOnePiecePoint + " 2  0  1  .5  1 \r\n" +
              kOnePiecePoint,
          2),

    Fails("an empty file", "", 1),
    Fails("letters in the header", "two 0\r\n", 1),
    Fails("a comma before the first field", ",0 0\r\n", 1),
    Fails("an empty field between commas", "2,,0\r\n", 1),
    Fails("a header point count of 4097", " 4097  0 \r\n", 1),
    Fails("a negative header point count", "-1  0 \r\n", 1),
    Fails("the file ends inside layer 0",
          " 2  0 \r\n-300  150  6  255  0 -1 \r\n 450 -75.5  6 \r\n", 3),
    Fails("the file ends inside a piece",
          kSampleDesignLines + " 1  0  2  .25  2 \r\n 0  0  4  16711680  0  0 \r\n", 5),
    Fails("letters in a point line", " 2  0 \r\n-300  abc  6  255  0 -1 \r\n", 2),
    Fails("letters in a point line, lines ended by CR alone",
          " 2  0 \r-300  150  6  255  0 -1 \r 450  abc  6 \r", 3),
    Fails("nan as a position", " 1  0 \r\n nan  150  6  255  0 -1 \r\n", 2),
    Fails("a position beyond a float", " 1  0 \r\n 1e39  150  6  255  0 -1 \r\n", 2),
    Fails("repeats beyond 16 bits", " 1  0 \r\n 1  150  40000  255  0 -1 \r\n", 2),
    Fails("a colour beyond 32 bits", " 1  0 \r\n 1  150  6  4294967296  0 -1 \r\n", 2),
    Fails("a fraction in an integer field", " 1  0 \r\n 1  150  6.5  255  0 -1 \r\n", 2),
    Fails("a layer number of 33", WithLayerHeader(" 33  0  2  .25  2 "), 4),
    Fails("a layer number of 0", WithLayerHeader(" 0  0  2  .25  2 "), 4),
    Fails("a negative layer number", WithLayerHeader("-1  0  2  .25  2 "), 4),
    Fails("a parent layer of 40", WithLayerHeader(" 1  40  2  .25  2 "), 4),
    Fails("a negative parent layer", WithLayerHeader(" 1 -1  2  .25  2 "), 4),
    Fails("an anchor point of 4097", WithLayerHeader(" 1  0  4097  .25  2 "), 4),
    Fails("a layer point count of 4097", WithLayerHeader(" 1  0  2  .25  4097 "), 4),
    Fails("a negative layer point count", WithLayerHeader(" 1  0  2  .25 -2 "), 4),
    Fails("letters in a layer header", WithLayerHeader(" 1  0  two  .25  2 "), 4),
    Fails("an empty field in a layer header", WithLayerHeader(" 1, 0,, 2, .25, 2 "), 4),
    Fails("a NUL before a layer header", kSampleDesignLines + kNuls + kSamplePieceLines, 4),
    Fails("a byte-order mark anywhere but the start", kSampleDesignLines + kByteOrderMark, 4),
    Fails("nothing but a byte-order mark and NULs", kByteOrderMark + kNuls, 1),
};

// Whatever happens, nothing outside the tables is left in the store's counts.
void ExpectWithinTables(const DesignStore& s) {
  EXPECT_GE(s.CurrentPoint, 0);
  EXPECT_LE(s.CurrentPoint, kMaxPoint);
  EXPECT_GE(s.CommittedLayers, 0);
  EXPECT_LE(s.CommittedLayers, kMaxLayer);
  for (int layer = 0; layer < kLayers; ++layer) {
    EXPECT_GE(s.LayerCount[layer], 0) << layer;
    EXPECT_LE(s.LayerCount[layer], kMaxPoint) << layer;
    // Layer 0 has no parent or anchor in the text, and those of a layer not in use are not looked
    // at, so only the remaining layers are held to these ranges.
    if (layer == 0 || !s.LayerInUse(layer)) continue;
    EXPECT_GE(s.LayerParent[layer], 0) << layer;
    EXPECT_LE(s.LayerParent[layer], kMaxLayer) << layer;
    EXPECT_GE(s.LayerAnchor[layer], 0) << layer;
    EXPECT_LE(s.LayerAnchor[layer], kMaxPoint) << layer;
  }
}

// Every case gets a store of its own, so none depends on the one before. A design that was read is
// compared through the writer, so expected texts use the writer's spelling whatever the input's:
// 0.25 comes out as .25, and layers come in rising order. A failed ASSERT ends the whole loop, and
// the cases after it do not run.
TEST(DesignTextRead, EachTextReadsOrFailsAsItShould) {
  for (const ReadCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto store = NewStore();
    PutDesignWithPieces(*store);

    const DesignReadResult result = ReadDesignText(c.text, *store);

    // Comes before the branch on the outcome, so that a failed read, too, must leave counts and
    // links within the tables; nothing else about the store is checked then.
    ExpectWithinTables(*store);
    if (c.readsAs.empty()) {
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.line, c.failLine) << result.reason;
      EXPECT_FALSE(result.reason.empty());
      continue;
    }
    ASSERT_TRUE(result.ok) << result.reason << " at line " << result.line;
    EXPECT_EQ(result.misfitLine, c.misfitLine);
    EXPECT_EQ(WriteDesignText(*store), c.readsAs);
    EXPECT_EQ(store->CommittedLayers, c.committedLayers);
    // The design put in beforehand has undone points past its current one. Were HighestPoint left
    // alone, they would still be there to redo on top of the new design.
    EXPECT_EQ(store->HighestPoint, store->CurrentPoint);
  }
}

// Whatever a file says, the design read is the design a save writes back: saved and read again,
// it is the same, links and all.
TEST(DesignTextRead, WhatIsReadIsWhatASaveKeeps) {
  const std::string piece = " 0  0  4  16711680  0  0 \r\n";
  // Each text gives layer 1 twice. In the first it moves from anchor 2 to anchor 1 of layer 0; a
  // link left behind at 2 would be in the store but not in the saved text. In the second, layer 1
  // ends up naming 2 as its parent while 2 names 1. In the third, layer 2 takes anchor 2 before
  // layer 1 leaves it, so clearing layer 1's old link must not clear layer 2's.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"one layer number given twice, on two anchors",
       kSampleDesignLines + " 1  0  2  .25  1 \r\n" + piece + " 1  0  1  .5  1 \r\n" + piece},
      {"one layer number given twice, on two parents",
       kSampleDesignLines + " 1  0  2  .25  1 \r\n" + piece + " 2  1  1  .5  1 \r\n" + piece +
           " 1  2  1  .5  1 \r\n" + piece},
      {"a later layer takes the anchor of a layer given again",
       kSampleDesignLines + " 1  0  2  .25  1 \r\n" + piece + " 2  0  2  .5  1 \r\n" + piece +
           " 1  0  1  .5  1 \r\n" + piece},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second store sees only the text written from the first, so whatever the first holds that
    // a save cannot express shows up as a difference.
    auto read = NewStore(), again = NewStore();
    ASSERT_TRUE(ReadDesignText(c.text, *read).ok);
    ASSERT_TRUE(ReadDesignText(WriteDesignText(*read), *again).ok);
    EXPECT_EQ(FirstDifference(*again, *read), "");
  }
}

}  // namespace
}  // namespace vortalis
