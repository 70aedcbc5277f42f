// A reader of animated PNG written for the tests from the format's description, independent of
// the tool's writer: it checks the chunks and their sequence numbers and plays the frames onto a
// canvas as a browser would.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace vortalis {

struct ApngFrame {
  QImage canvas;  // the whole picture once this frame is shown
  int x, y, width, height;
  double delaySeconds;
};

struct Apng {
  bool ok = false;
  QString error;
  int width = 0, height = 0;
  int declaredFrames = 0;  // acTL's count
  int plays = -1;          // acTL's count of plays, 0 for no end
  std::vector<ApngFrame> frames;
};

Apng ReadApng(const QByteArray& file);

}  // namespace vortalis
