// Save BMP and Print with scripted services: the file holds the picture's pixels, failures beep,
// and neither asks about nor clears unsaved changes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <new>

#include "files/FileErrors.h"
#include "files/PictureOutput.h"
#include "tests/files/FileCommandsFixture.h"
#include "tests/support/AddressSpace.h"

namespace vortalis {
namespace {

using PictureOutputTest = FileCommandsFixture;

TEST_F(PictureOutputTest, SaveBmpWritesThePicturesPixels) {
  services.dialogAnswers.push_back(Chosen(Path("pic")));
  Start();
  store().PenColor = 0x0000FFFF;  // yellow on black, so the strokes show
  Draw(3);
  Click(app->Status.SaveBitMap);

  EXPECT_EQ(store().BitmapPath, Path("pic.bmp"));
  QFile file(QString::fromStdString(Path("pic.bmp")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), "BM");
  file.close();
  QImage saved;
  ASSERT_TRUE(saved.load(file.fileName(), "BMP"));
  const QImage picture = app->Vtl.Picture().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(saved.size(), picture.size());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), picture);
  int strokePixels = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) strokePixels += picture.pixel(x, y) == 0xFFFFFF00u;
  }
  EXPECT_GT(strokePixels, 0) << "the strokes drawn are part of the picture";

  EXPECT_TRUE(store().Modified);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(services.beeps, 0);
}

TEST_F(PictureOutputTest, SaveBmpThatCannotBeWrittenSaysSoAndKeepsTheName) {
  services.dialogAnswers.push_back(Chosen(Path("no/such/folder/pic.bmp")));
  Start();
  Draw(1);
  Click(app->Status.SaveBitMap);

  EXPECT_EQ(services.beeps, 1);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kFileErrorText);
  EXPECT_EQ(services.messages[0].title, "Vortalis Save Bitmap File");
  EXPECT_EQ(services.messages[0].detail,
            Path("no/such/folder/pic.bmp") + ": No such file or directory");
  EXPECT_EQ(store().BitmapPath, Path("no/such/folder/pic.bmp"));
  EXPECT_TRUE(store().Modified);
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers reserve terabytes of address space
// A large picture's file needs as much memory again as the picture: without it, Save BMP fails
// and says why, and the program goes on; with it back, the same save works.
TEST_F(PictureOutputTest, SaveBmpWithoutTheMemoryForTheFileSaysSoAndTheProgramGoesOn) {
  Start();
  app->Vtl.resize(4096, 4096);  // a file of 48 MiB
  QApplication::processEvents();
  ASSERT_TRUE(app->Vtl.HasPictureForItsSize());
  Draw(3);
  const std::string path = Path("large.bmp");
  services.dialogAnswers = {Chosen(path), Chosen(path)};
  ASSERT_FALSE(RanOutOfMemory(rlim_t{32} << 20, [this] { Click(app->Status.SaveBitMap); }))
      << "running out of memory escaped from Save BMP";
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, kFileErrorText);
  EXPECT_EQ(services.messages[0].detail,
            path + ": there is not enough memory to encode the picture");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));

  Click(app->Status.SaveBitMap);
  EXPECT_EQ(services.messages.size(), 1u);
  const QImage saved(QString::fromStdString(path));
  EXPECT_EQ(saved.size(), QSize(4096, 4096));
  EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) ==
              app->Vtl.Picture().convertToFormat(QImage::Format_RGB32));
}
#endif

// The PNG image the dialog offers beside the bitmap: chosen in its list of kinds or typed.
// The folder of the picture before, named in bytes that are not UTF-8, offered again for the
// picture of another design: the same folder, not one whose letters were replaced.
TEST_F(PictureOutputTest, TheNextDesignsPictureIsOfferedInTheSameFolderByItsBytes) {
  Start();
  const std::string folder = dir.path().toStdString() + "/d\xe9sign";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);  // by its bytes, which Qt's text would lose
  // Removed by its bytes too: the scratch folder's own removal goes through Qt's text.
  struct RemovedAtTheEnd {
    std::string folder;
    ~RemovedAtTheEnd() {
      ::unlink((folder + "/rose.bmp").c_str());
      ::rmdir(folder.c_str());
    }
  } const removed{folder};
  Draw(2);
  services.dialogAnswers.push_back(Chosen(folder + "/rose.bmp"));
  Click(app->Status.SaveBitMap);
  struct stat saved;
  ASSERT_EQ(::stat((folder + "/rose.bmp").c_str(), &saved), 0) << "the first picture was not saved";

  const std::string lace = WriteDesign("lace.vtl", 3);
  services.messageAnswers.push_back(MessageAnswer::No);  // the drawing is not kept
  services.dialogAnswers.push_back(Chosen(lace));
  Click(app->Status.LoadIt);
  ASSERT_EQ(store().LoadPath, lace);
  Click(app->Status.SaveBitMap);  // cancelled
  ASSERT_EQ(services.dialogs.size(), 3u);
  EXPECT_EQ(services.dialogs.back().fileName, folder + "/lace.bmp");
}

struct PngCase {
  const char* label;
  const char* typed;
  int filterIndex;  // 0 the bitmap, 1 the PNG image
  const char* written;
  const char* format;
};

std::ostream& operator<<(std::ostream& out, const PngCase& c) {
  return out << c.label;
}

const PngCase kPngCases[] = {
    {"PngChosenNameTypedBare", "pic", 1, "pic.png", "PNG"},
    {"PngTyped", "pic.png", 0, "pic.png", "PNG"},
    {"PngTypedInCapitals", "PIC.PNG", 0, "PIC.PNG", "PNG"},
    {"BitmapByDefault", "pic", 0, "pic.bmp", "BMP"},
    {"BitmapTypedWithPngChosen", "pic.bmp", 1, "pic.bmp", "BMP"},
};

class PngOutputTest : public FileCommandsFixture, public ::testing::WithParamInterface<PngCase> {};

TEST_P(PngOutputTest, WritesTheKindChosenOrTyped) {
  const PngCase& c = GetParam();
  FileDialogResult answer = Chosen(Path(c.typed));
  answer.filterIndex = c.filterIndex;
  services.dialogAnswers.push_back(answer);
  Start();
  store().PenColor = 0x0000FFFF;
  Draw(3);
  Click(app->Status.SaveBitMap);

  EXPECT_EQ(store().BitmapPath, Path(c.written));
  QFile file(QString::fromStdString(Path(c.written)));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const QByteArray magic = std::string(c.format) == "PNG" ? QByteArray("\x89PNG") : "BM";
  EXPECT_EQ(bytes.left(magic.size()), magic);
  if (std::string(c.format) == "PNG") {
    // zlib's header tells the level it packed at: 0 is its fastest. Its default takes seconds
    // for a large window.
    const qsizetype data = bytes.indexOf("IDAT") + 4;
    ASSERT_GT(data, 4);
    EXPECT_EQ(static_cast<unsigned char>(bytes[data + 1]) >> 6, 0) << "not packed fastest";
    // The same header says 0 for a picture stored unpacked, which would be as large as its
    // pixels.
    const QImage& window = app->Vtl.Picture();
    EXPECT_LT(bytes.size(), window.width() * window.height() * 3 / 4) << "not packed at all";
  }
  QImage saved;
  ASSERT_TRUE(saved.loadFromData(bytes, c.format));
  EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) ==
              app->Vtl.Picture().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(services.beeps, 0);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(services.dialogs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngOutputTest, ::testing::ValuesIn(kPngCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PictureOutputTest, AnotherKindOfPictureIsRefusedAndTheBitmapOffered) {
  services.dialogAnswers.push_back(Chosen(Path("pic.jpg")));
  services.dialogAnswers.push_back(Chosen(Path("pic.png")));
  Start();
  Draw(1);
  Click(app->Status.SaveBitMap);

  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_EQ(services.dialogs[1].fileName, Path("Pic.bmp"));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].title, "Vortalis Save Bitmap File");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("pic.png"))));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("pic.jpg"))));
}

TEST_F(PictureOutputTest, TheNextExportOffersThePngChosenLast) {
  services.dialogAnswers.push_back(Chosen(Path("pic.png")));
  Start();
  Draw(1);
  Click(app->Status.SaveBitMap);
  Click(app->Status.SaveBitMap);  // cancelled

  ASSERT_EQ(services.dialogs.size(), 2u);
  EXPECT_EQ(services.dialogs[1].fileName, Path("pic.png"));
}

struct PrintCase {
  const char* label;
  PrintResult answer;
  int beeps;
  const char* message;  // nullptr: none
  const char* detail = "";
};

// Test output names the case rather than dumping its bytes.
std::ostream& operator<<(std::ostream& out, const PrintCase& c) {
  return out << c.label;
}

const PrintCase kPrintCases[] = {
    {"Printed", PrintResult::Printed, 0, nullptr},
    {"NoPrinter", PrintResult::NoPrinter, 1, kNoPrinterText},
    {"NoDefaultPrinter", PrintResult::NoDefaultPrinter, 1, kNoDefaultPrinterText},
    {"Failed", PrintResult::Failed, 1, kPrintFailedText},
    {"NoMemory", PrintResult::NoMemory, 1, kPrintFailedText, kPrintNoMemoryDetail},
};

class PrintOutcomeTest : public FileCommandsFixture,
                         public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintOutcomeTest, PrintsAtOnceAndSaysWhenItCannot) {
  const PrintCase& c = GetParam();
  services.printAnswer = c.answer;
  Start();
  Draw(2);
  Click(app->Status.PrintIt);

  EXPECT_EQ(services.prints, 1);
  EXPECT_TRUE(services.dialogs.empty());
  EXPECT_EQ(services.beeps, c.beeps);
  if (c.message) {
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, c.message);
    EXPECT_EQ(services.messages[0].title, kPrintTitle);
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(services.messages[0].detail, c.detail);
  } else {
    EXPECT_TRUE(services.messages.empty());
  }
  EXPECT_TRUE(store().Modified);
  EXPECT_EQ(store().CurrentPoint, 2);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PrintOutcomeTest, ::testing::ValuesIn(kPrintCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vortalis
