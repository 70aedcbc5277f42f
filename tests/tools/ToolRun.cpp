/*
 * Starts a program as a child process, waits for it and hands back its exit code and output, and
 * supplies the bytes and comparisons for judging the result. RunRender goes through RunProgram
 * with a fixed path. Failures come back as values, status -1 or empty bytes, so a caller checks
 * the status before it reads an output file.
 */
#include "tests/tools/ToolRun.h"

#include <zlib.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "tests/support/DesignSamples.h"

namespace vortalis {

QByteArray SampleDesign() {
  return QByteArray::fromStdString(kSampleText);
}

QByteArray SampleDesignOn(int background) {
  QByteArray text = SampleDesign();
  // The length passed to replace stops short of the line break, so the CRLF and the lines below
  // stay as they are.
  const QByteArray colour = QByteArray::number(background);
  // The background colour starts in column 15 of the header line.
  text.replace(14, text.indexOf("\r\n") - 14, " " + colour + " ");
  return text;
}

ToolRun RunProgram(const QString& program, const QStringList& args) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The tool must not need a display of any kind.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  process.setProcessEnvironment(environment);
  process.start(program, args);
  ToolRun run;
  // False covers a program that did not start as well as one still running after 60 seconds. Both,
  // and a crash, return the untouched ToolRun: status -1 and no output.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.status = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

QString RenderPath() {
  return QStringLiteral(VORTALIS_BINARY_DIR "/vortalis-render");
}

ToolRun RunRender(const QStringList& args) {
  return RunProgram(RenderPath(), args);
}

QString ExamplesFolder() {
  return QStringLiteral(VORTALIS_SOURCE_DIR "/examples");
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

int DifferingPixels(const QImage& a, const QImage& b) {
  // One more than the pixels of a, so the result is above zero even when a is empty.
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      if (x.pixel(col, row) != y.pixel(col, row)) ++count;
    }
  }
  return count;
}

QByteArray Inflate(const QByteArray& compressed) {
  QByteArray out;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  zs.avail_in = static_cast<uInt>(compressed.size());
  char buffer[1 << 16];
  int status = Z_OK;
  while (status == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    // Input that stops early ends in Z_BUF_ERROR once no progress is possible, which leaves the
    // loop and gives an empty result.
    status = inflate(&zs, Z_NO_FLUSH);
    out.append(buffer, static_cast<int>(sizeof buffer - zs.avail_out));
  }
  inflateEnd(&zs);
  return status == Z_STREAM_END ? out : QByteArray();
}

}  // namespace vortalis
