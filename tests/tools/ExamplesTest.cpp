// The demo designs: made by their generator as committed, and between them showing every kind
// of stroke the program draws.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>
#include <set>

#include "core/format/DesignText.h"
#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

// Runs two tests over the .vtl files in the examples folder, which DemoNames lists afresh for
// each. One lets the generator fill a temporary folder and compares names, then bytes. The other
// loads each file into a new DesignStore and raises a flag for each trait it meets. The flags
// outlive the loop over files, so one design can supply what another lacks, and they are judged at
// the end.
QStringList DemoNames() {
  return QDir(ExamplesFolder()).entryList({"*.vtl"}, QDir::Files);
}

TEST(Examples, AreWhatTheirGeneratorMakes) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const ToolRun run =
      RunProgram(QStringLiteral(VORTALIS_BINARY_DIR "/vortalis-make-examples"), {dir.path()});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  // The loop below walks the committed names alone, so an extra file from the generator shows up
  // only here.
  EXPECT_EQ(QDir(dir.path()).entryList({"*.vtl"}, QDir::Files), DemoNames());
  for (const QString& name : DemoNames()) {
    EXPECT_EQ(ReadBytes(dir.filePath(name)), ReadBytes(ExamplesFolder() + "/" + name))
        << name.toStdString() << " differs from what the generator makes now";
  }
}

TEST(Examples, ShowEveryKindOfStroke) {
  const QStringList names = DemoNames();
  EXPECT_GE(names.size(), 6);
  bool bilateral = false, turnedOnly = false, mixedParts = false, dots = false, lines = false;
  bool breaks = false, nestedPiece = false;
  for (const QString& name : names) {
    auto store = std::make_unique<DesignStore>();
    const QByteArray text = ReadBytes(ExamplesFolder() + "/" + name);
    ASSERT_TRUE(ReadDesignText(std::string_view(text.constData(), text.size()), *store).ok)
        << name.toStdString();
    // Fresh for each design: mixedParts needs two different counts on layer 0 of one file. Two
    // files with one count each, say 6 and 8, leave it false.
    std::set<int> parts;
    for (int layer = 0; layer <= kMaxLayer; ++layer) {
      const int count = layer == 0 ? store->CurrentPoint : store->LayerCount[layer];
      if (layer > 0 && count > 0 && store->LayerParent[layer] > 0) nestedPiece = true;
      for (int i = 1; i <= count; ++i) {
        (store->Bilateral[layer][i] ? bilateral : turnedOnly) = true;
        if (layer == 0) parts.insert(store->PointRepeats[layer][i]);
        (store->NoConnect[layer][i - 1] ? dots : lines) = true;
        // Point i has its flag at i - 1. The flag at index 0 counts towards dots or lines but not
        // as a break, since point 1 has no point before it.
        if (i > 1 && store->NoConnect[layer][i - 1]) breaks = true;
      }
    }
    if (parts.size() > 1) mixedParts = true;
  }
  EXPECT_TRUE(bilateral);
  EXPECT_TRUE(turnedOnly);
  EXPECT_TRUE(mixedParts) << "one design with several numbers of parts";
  EXPECT_TRUE(dots);
  EXPECT_TRUE(lines);
  EXPECT_TRUE(breaks);
  EXPECT_TRUE(nestedPiece) << "a piece hung on a piece";
}

}  // namespace
}  // namespace vortalis
