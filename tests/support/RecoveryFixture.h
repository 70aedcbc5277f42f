// The recovery tests' fixture and helpers: the recovery files in the state folder, the designs
// they keep, and the files a copy that crashed leaves behind.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "core/DesignStore.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScriptedServices.h"

namespace vortalis {

// The recovery files of the state folder, temporary ones included.
QStringList RecoveryFiles();

// The file's bytes, or "(unreadable)".
std::string Bytes(const std::string& path);

// The design a recovery file holds.
std::unique_ptr<DesignStore> DesignKeptIn(const std::string& path);

// The design as the file format keeps it (positions to seven significant digits).
std::unique_ptr<DesignStore> AsSaved(const DesignStore& store);

// A design text of `points` points.
std::string DesignOf(int points);

// What a copy that crashed leaves behind: its recovery file, with no lock held on it any more.
std::string PlantOrphan(const std::string& protects, int points);

// Makes an orphan look as old as `secondsAgo`, so that "newest first" has an order to keep.
void AgeFile(const std::string& path, int secondsAgo);

// How many times the recovery question was asked.
int RecoveryQuestions(const ScriptedServices& services);

// The application with a folder of its own for design files; a crash ends it without its exit.
class RecoveryTest : public AppFixture {
 protected:
  void DrawFivePoints() {
    store().PenColor = 0xFFFFFF;  // white on black, so the strokes show
    for (int i = 0; i < 5; ++i) PlacePointAt(60 + 40 * i, 100 + 17 * i);
  }
  // A crash: the copy ends without its clean exit.
  void Crash() {
    app.reset();
    services = ScriptedServices();
  }

  QTemporaryDir dir;
};

}  // namespace vortalis
