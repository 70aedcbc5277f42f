// The checks the vector writers' fuzz target applies to every output: they take what the tool
// really writes and refuse each kind of damage they are there to find.
#include "tests/fuzz/OutputChecks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

// Renders the sample design with the real tool, then hands the checks both the untouched output
// and copies with one damage each. Written returns the file's bytes, read before its temporary
// folder goes away, and Replaced makes most of the damaged copies from them. Each test first
// asserts that the untouched output passes; otherwise a check that refuses everything would look
// right.
std::string Written(const char* extension) {
  QTemporaryDir dir;
  const QString design = dir.filePath("d.vtl"), out = dir.filePath(QString("d.") + extension);
  WriteBytes(design, SampleDesign());
  EXPECT_EQ(RunRender({design, out}).status, 0);
  return ReadBytes(out).toStdString();
}

// Changes only the first match, in a copy. If `from` is not found, the test fails here instead of
// quietly going on with undamaged text, which could happen once the writer spells something
// differently.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(OutputChecks, TheToolsSvgIsWellFormedAndEachDamageIsFound) {
  EnsureApplication();
  const std::string svg = Written("svg");
  ASSERT_TRUE(IsWellFormedXml(svg));
  // Not all of these break XML's own grammar: a path starting with Mnan is still a legal attribute
  // value, so the check has to look at coordinates as well as markup.
  const std::pair<const char*, std::string> damaged[] = {
      {"root not closed", Replaced(svg, "</svg>", "")},
      {"an element closed twice", Replaced(svg, "/>", "/></line>")},
      {"a quote missing", Replaced(svg, "width=\"", "width=")},
      {"a bare ampersand", Replaced(svg, "version=\"1.1\"", "version=\"1&1\"")},
      {"an attribute twice", Replaced(svg, "version=\"1.1\"", "version=\"1.1\" version=\"1\"")},
      {"a coordinate spelled nan", Replaced(svg, "d=\"M", "d=\"Mnan")},
      {"a control character", Replaced(svg, "<svg", std::string("\x01<svg"))},
      {"broken UTF-8", Replaced(svg, "<svg", "\xC3<svg")},
      {"a second root", svg + "<svg/>"},
      {"text after the root", svg + "x"},
      {"a comment not closed", Replaced(svg, "<svg", "<!-- <svg")},
  };
  for (const auto& [what, text] : damaged) EXPECT_FALSE(IsWellFormedXml(text)) << what;
  EXPECT_TRUE(IsWellFormedXml(Replaced(svg, "<svg", "<!-- a note &amp; more --><svg")));
}

TEST(OutputChecks, TheToolsPdfPointsAtItsObjectsAndEachDamageIsFound) {
  EnsureApplication();
  const std::string pdf = Written("pdf");
  ASSERT_TRUE(PdfCrossReferencesPointAtObjects(pdf));
  // Replacements of equal length, such as /Root to /Roof or 2 0 obj to 7 0 obj, leave every offset
  // valid and so test one rule alone. The added space does the reverse: the objects stay whole but
  // move one byte away from their table entries. A 1 put before the startxref number turns 950
  // into 1950.
  const std::pair<const char*, std::string> damaged[] = {
      {"a byte before the objects moves them", Replaced(pdf, "1 0 obj", " 1 0 obj")},
      {"an object renumbered", Replaced(pdf, "2 0 obj", "7 0 obj")},
      {"no end of file mark", Replaced(pdf, "%%EOF", "")},
      {"no header", pdf.substr(1)},
      {"a size below the objects", Replaced(pdf, "/Size ", "/Size 1 /Was ")},
      {"no root", Replaced(pdf, "/Root", "/Roof")},
      {"startxref off the table", Replaced(pdf, "startxref\n", "startxref\n1")},
      {"an entry cut short", Replaced(pdf, " 00000 n", " 0000 n")},
  };
  for (const auto& [what, text] : damaged) {
    EXPECT_FALSE(PdfCrossReferencesPointAtObjects(text)) << what;
  }
}

}  // namespace
}  // namespace vortalis
