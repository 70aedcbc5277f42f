/*
 * Builds one real App on first request, wired and started as the program does it, but over
 * services that answer at once instead of asking. The scratch folder comes first, so that the
 * cache and state paths point into it before the start-up steps look for recovery files.
 * CloseBenchApp destroys the App, and a BenchApp call after that would make a new one.
 */
#include "bench/BenchApp.h"
#include "app/Startup.h"
#include "app/Wiring.h"

#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <system_error>

#include "ui/Services.h"

namespace vortalis {

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/vortalis-bench-XXXXXX";
    // mkdtemp writes the final name over the X's, so the array must be writable. On failure the
    // path stays empty and the destructor removes nothing.
    if (mkdtemp(name)) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Answers every question as if nobody were there: no dialog, no sound, no printer.
class QuietServices final : public Services {
 public:
  void Beep() override {}
  MessageAnswer ShowMessage(const std::string&, const std::string&, MessageButtons,
                            const std::string&) override {
    return MessageAnswer::Ok;
  }
  FileDialogResult RunFileDialog(const FileDialogRequest&) override { return {}; }
  void ShowModal(QWidget&) override {}
  void SetBusy(bool) override {}
  PrintResult Print(PrintedPage&) override { return PrintResult::NoPrinter; }
};

std::unique_ptr<App>& TheApp() {
  static std::unique_ptr<App> app;
  return app;
}

}  // namespace

const std::string& Scratch() {
  static const ScratchFolder folder;
  return folder.Path();
}

App& BenchApp() {
  static QuietServices services;
  std::unique_ptr<App>& app = TheApp();
  if (!app) {
    for (const char* folder : {"XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      qputenv(folder, QByteArray::fromStdString(Scratch()));
    }
    app = std::make_unique<App>(services);
    ConnectWindows(*app);
    Main(*app, "");  // the About window it shows is modal, which these services skip
    QApplication::processEvents();
  }
  return *app;
}

void CloseBenchApp() {
  TheApp().reset();
}

}  // namespace vortalis
