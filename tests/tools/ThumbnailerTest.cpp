// The thumbnailer file managers run for ".vtl" files: its Exec line, expanded as they expand it,
// draws the design's picture at the size asked into the file named, whatever that file is called.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"

namespace vortalis {
namespace {

struct Thumbnailer {
  QString tryExec;
  QStringList exec;  // the Exec line split into its arguments
  QString mimeTypes;
};

// The installed file, read as the desktop reads it. Its Exec line is split into arguments first
// and each argument expanded afterwards, so a name with spaces stays one argument.
Thumbnailer ReadThumbnailer() {
  QFile file(QStringLiteral(VORTALIS_SOURCE_DIR "/packaging/vortalis.thumbnailer"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  Thumbnailer t;
  bool inEntry = false;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith('[')) inEntry = line == "[Thumbnailer Entry]";
    const int equals = line.indexOf('=');
    if (!inEntry || equals < 0) continue;
    const QString key = line.left(equals), value = line.mid(equals + 1);
    if (key == "TryExec") t.tryExec = value;
    if (key == "MimeType") t.mimeTypes = value;
    if (key == "Exec") {
      EXPECT_FALSE(value.contains('"') || value.contains('\'') || value.contains('\\'))
          << "quoting would need the desktop's shell rules";
      t.exec = value.split(' ', Qt::SkipEmptyParts);
    }
  }
  return t;
}

// %s the size, %i the input file's path, %u its URI, %o the output file, %% a percent sign.
QStringList Expand(const QStringList& exec, int size, const QString& input, const QString& output) {
  QStringList args;
  for (const QString& element : exec) {
    QString arg;
    for (int i = 0; i < element.size(); ++i) {
      if (element[i] != '%' || i + 1 == element.size()) {
        arg += element[i];
        continue;
      }
      const QChar code = element[++i];
      if (code == 's') arg += QString::number(size);
      if (code == 'i') arg += input;
      if (code == 'u') arg += QUrl::fromLocalFile(input).toString(QUrl::FullyEncoded);
      if (code == 'o') arg += output;
      if (code == '%') arg += '%';
    }
    args << arg;
  }
  return args;
}

TEST(Thumbnailer, ItsExecLineDrawsTheDesignAtTheSizeAskedIntoTheNameGiven) {
  EnsureApplication();
  const Thumbnailer t = ReadThumbnailer();
  ASSERT_FALSE(t.exec.isEmpty());
  EXPECT_EQ(t.exec.first(), t.tryExec) << "the program tried is the program run";
  EXPECT_EQ(t.exec.first(), "vortalis-render");
  EXPECT_TRUE(t.mimeTypes.split(';').contains("application/x-vortalis-design"));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath(QString::fromUtf8("my ros\u00e9 design.vtl"));
  WriteBytes(design, SampleDesignOn(0x336699));

  // GNOME's file managers ask for a .png; others for a temporary name of no particular kind.
  for (const char* outputName : {"gnome-desktop-file-to-thumbnail.png", "tumbler-Xq3FzA"}) {
    for (int size : {128, 256}) {
      SCOPED_TRACE(std::string(outputName) + " at " + std::to_string(size));
      const QString output = dir.filePath(outputName);
      QFile::remove(output);
      const QStringList args = Expand(t.exec, size, design, output);
      // Installed, the program is found on the PATH; here it is the one just built.
      const ToolRun run = RunProgram(RenderPath(), args.mid(1));
      ASSERT_EQ(run.status, 0) << run.err.constData();
      EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();

      const QByteArray bytes = ReadBytes(output);
      EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
      QImage thumbnail;
      ASSERT_TRUE(thumbnail.loadFromData(bytes, "PNG"));
      EXPECT_EQ(thumbnail.size(), QSize(size, size));

      const QString reference = dir.filePath("reference.png");
      ASSERT_EQ(RunRender({design, reference, "--size", QString::number(size)}).status, 0);
      EXPECT_EQ(DifferingPixels(thumbnail, QImage(reference)), 0) << "not the design's picture";
    }
  }
}

// --format holds whatever the output's name says.
TEST(Thumbnailer, TheFormatGivenOutrightBeatsTheNamesExtension) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString design = dir.filePath("d.vtl");
  WriteBytes(design, SampleDesign());
  const QString output = dir.filePath("looks-like.bmp");
  const ToolRun run = RunRender({"--format", "PNG", design, output, "--size", "64"});
  ASSERT_EQ(run.status, 0) << run.err.constData();
  EXPECT_TRUE(ReadBytes(output).startsWith("\x89PNG"));
  const ToolRun svg = RunRender({design, dir.filePath("drawing"), "--format=svg"});
  ASSERT_EQ(svg.status, 0) << svg.err.constData();
  EXPECT_TRUE(ReadBytes(dir.filePath("drawing")).contains("<svg"));
}

}  // namespace
}  // namespace vortalis
