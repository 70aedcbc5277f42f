// Runs the built programs of tools/ as processes, with no display in their environment, and
// gives the scratch folder and fixture designs the tool tests share.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vortalis {

struct ToolRun {
  int status = -1;
  QByteArray out;
  QByteArray err;
};

// Runs the program at `program` (a path under the build folder) with these arguments.
ToolRun RunProgram(const QString& program, const QStringList& args);
// Runs vortalis-render.
ToolRun RunRender(const QStringList& args);

QString RenderPath();
QString ExamplesFolder();  // the committed demo designs

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// The sample design of the design text (kSampleText), as the writer puts it.
QByteArray SampleDesign();
// The same design on a coloured background, to tell it from an empty picture.
QByteArray SampleDesignOn(int background);

// A whole zlib stream inflated; empty when it is damaged or incomplete.
QByteArray Inflate(const QByteArray& compressed);

// Pixels where the two images differ (different sizes count every pixel).
int DifferingPixels(const QImage& a, const QImage& b);

}  // namespace vortalis
