// The real app offscreen, with a scratch folder for design files and bitmaps.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "tests/support/AppFixture.h"

namespace vortalis {

class FileCommandsFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
  }

  std::string Path(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }

  // A design file of `points` red points on a black background; parent folders are made.
  std::string WriteDesign(const std::string& name, int points) {
    const std::string path = Path(name);
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    QString text = QString(" %1  0 \r\n").arg(points);
    for (int i = 1; i <= points; ++i) {
      text += QString(" %1 -%2  8  255  0 -1 \r\n").arg(40 * i).arg(25 * i);
    }
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
    return path;
  }

  // Places points with the mouse, leaving unsaved changes.
  void Draw(int points) {
    for (int i = 0; i < points; ++i) PlacePointAt(30 + 20 * i, 40 + 10 * i);
  }

  // The point count a design file's header gives, -1 when there is no such file.
  int HeaderCount(const std::string& path) const {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return QString::fromLatin1(file.readLine()).simplified().section(' ', 0, 0).toInt();
  }

  // The set-up a dialog was shown with.
  static void ExpectDialog(const FileDialogRequest& request, FileDialogKind kind,
                           const std::string& title, const std::string& filter,
                           const std::string& defaultExtension) {
    EXPECT_EQ(request.kind, kind);
    EXPECT_EQ(request.title, title);
    EXPECT_EQ(request.filter, filter);
    EXPECT_EQ(request.defaultExtension, defaultExtension);
  }

  QTemporaryDir dir;
};

}  // namespace vortalis
