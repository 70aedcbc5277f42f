// Saves the drawing window's icon as a PNG file for the desktop's icon theme, at build time.
#include <QGuiApplication>
#include <QImage>

#include "ui/Icons.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return vortalis::DrawingWindowIconImage().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
