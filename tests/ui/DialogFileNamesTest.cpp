// The name a file dialog gives back keeps the bytes of the name it was offered, which its text
// cannot hold when they are not UTF-8.
#include <gtest/gtest.h>

#include <QString>

#include "ui/DialogFileNames.h"

namespace vortalis {
namespace {

struct ChosenCase {
  const char* name;
  std::string offered;
  QString chosen;
  std::string expected;
};

TEST(DialogFileNames, KeepTheOfferedBytesWhereTheChoiceIsTheirs) {
  const QString lost = QString::fromStdString("/home/ann/caf\xe9.vtl");  // as the dialog shows it
  const ChosenCase cases[] = {
      {"the offered name as it was", "/home/ann/caf\xe9.vtl", lost, "/home/ann/caf\xe9.vtl"},
      {"another name in the offered folder", "/d\xe9sign/rose.vtl",
       QString::fromStdString("/d\xe9sign/lace.vtl"), "/d\xe9sign/lace.vtl"},
      {"a name in a folder below it", "/d\xe9sign/rose.vtl",
       QString::fromStdString("/d\xe9sign/old/lace.vtl"),
       QString::fromStdString("/d\xe9sign/old/lace.vtl").toStdString()},
      {"another folder", "/home/ann/caf\xe9.vtl", "/tmp/rose.vtl", "/tmp/rose.vtl"},
      {"names in UTF-8", "/home/ann/caf\xc3\xa9.vtl", QString::fromUtf8("/home/ann/t\xc3\xa9.vtl"),
       "/home/ann/t\xc3\xa9.vtl"},
      {"nothing offered", "", "/tmp/rose.vtl", "/tmp/rose.vtl"},
  };
  for (const ChosenCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChosenFileName(c.offered, c.chosen), c.expected);
  }
}

}  // namespace
}  // namespace vortalis
