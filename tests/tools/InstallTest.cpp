// What an installation holds beside the programs: the copyright and changelog where Debian keeps
// them, the thumbnailer, the AppStream metadata, and the sources where About says they are.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/AppFixture.h"
#include "tests/tools/ToolRun.h"
#include "ui/AboutWindow.h"

namespace vortalis {
namespace {

QString Installed(const QTemporaryDir& root, const char* path) {
  return root.filePath(QStringLiteral("usr/") + path);
}

// Runs cmake on the build folder; the installation goes under `root`.
ToolRun RunCMake(const QStringList& args, const QString& root) {
  QProcess cmake;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DESTDIR", root);
  cmake.setProcessEnvironment(environment);
  cmake.start("cmake", args);
  ToolRun run;
  if (!cmake.waitForFinished(120000)) cmake.kill();
  run.status = cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
  run.out = cmake.readAllStandardOutput();
  run.err = cmake.readAllStandardError();
  return run;
}

TEST(Install, CarriesTheCopyrightChangelogThumbnailerMetadataAndSources) {
  EnsureApplication();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const ToolRun install =
      RunCMake({"--install", VORTALIS_BINARY_DIR, "--prefix", "/usr"}, root.path());
  ASSERT_EQ(install.status, 0) << install.err.constData();

  // The licence About names, in Debian's machine-readable form, with the words of LICENSE.
  const QByteArray copyright = ReadBytes(Installed(root, "share/doc/vortalis/copyright"));
  EXPECT_TRUE(copyright.startsWith(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  const QByteArray license = ReadBytes(VORTALIS_SOURCE_DIR "/LICENSE");
  ASSERT_TRUE(license.startsWith("MIT License"));
  const QByteArray grant = "Permission is hereby granted, free of charge,";
  EXPECT_TRUE(license.contains(grant) && copyright.contains(" " + grant));

  const QByteArray changelog = ReadBytes(Installed(root, "share/doc/vortalis/changelog.Debian.gz"));
  EXPECT_TRUE(changelog.startsWith("\x1f\x8b")) << "compressed, as Debian keeps it";
  EXPECT_TRUE(QFile::exists(Installed(root, "share/thumbnailers/vortalis.thumbnailer")));
  const QByteArray metainfo =
      ReadBytes(Installed(root, "share/metainfo/invalid.vortalis.vortalis.metainfo.xml"));
  EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">vortalis.desktop</launchable>"));
  EXPECT_TRUE(metainfo.contains("<release version=\"" VORTALIS_VERSION "\""));

  // About says where the sources are; the archive is there, in one folder of its own.
  const QString archiveName = QStringLiteral("vortalis-" VORTALIS_VERSION ".tar.xz");
  AboutWindow about;
  bool named = false;
  for (QLabel* line : about.Lines) named = named || line->text().contains(archiveName);
  EXPECT_TRUE(named) << "About does not name " << archiveName.toStdString();
  const QString archive = Installed(root, "share/vortalis/") + archiveName;
  const ToolRun listing = RunCMake({"-E", "tar", "tf", archive}, root.path());
  ASSERT_EQ(listing.status, 0) << listing.err.constData();
  const QByteArray top = "vortalis-" VORTALIS_VERSION "/";
  for (const char* file : {"LICENSE", "README.md", "CMakeLists.txt", "app/Program.cpp",
                           "packaging/vortalis.thumbnailer"}) {
    EXPECT_TRUE(listing.out.contains(top + file + "\n")) << file;
  }
  for (const QByteArray& entry : listing.out.trimmed().split('\n')) {
    EXPECT_TRUE(entry.startsWith(top)) << entry.constData();
    EXPECT_FALSE(entry.startsWith(top + "build")) << entry.constData();
  }
}

}  // namespace
}  // namespace vortalis
