// The services of the real desktop, over Qt.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "ui/Services.h"

namespace vortalis {

class QtServices : public Services {
 public:
  void Beep() override;
  MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                            MessageButtons buttons, const std::string& detail = {}) override;
  FileDialogResult RunFileDialog(const FileDialogRequest& request) override;
  void ShowModal(QWidget& window) override;
  void SetBusy(bool busy) override;
  PrintResult Print(PrintedPage& page) override;

 private:
  void KeepDialogSettingsForThisRun();

  int busyDepth_ = 0;
  // Where the file dialogs keep their last folder and history while the program runs.
  std::unique_ptr<QTemporaryDir> dialogSettings_;
};

}  // namespace vortalis
