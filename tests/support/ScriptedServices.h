// Services for tests: every modal thing answers from a script and is recorded, so no test ever
// blocks on a dialog.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "ui/Services.h"

namespace vortalis {

struct RecordedMessage {
  std::string text, title;
  MessageButtons buttons;
  std::string detail;
};

class ScriptedServices : public Services {
 public:
  void Beep() override { ++beeps; }
  MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                            MessageButtons buttons, const std::string& detail = {}) override;
  FileDialogResult RunFileDialog(const FileDialogRequest& request) override;
  void ShowModal(QWidget& window) override;
  void SetBusy(bool busy) override;
  // Paints the page on `printedPage`, as the printer would, unless the answer is a failure.
  PrintResult Print(PrintedPage& page) override;

  // Scripts, consumed in order. A message box with no scripted answer answers Cancel (No when
  // it has no Cancel, OK when it has only OK);
  // a file dialog with no scripted answer is cancelled.
  std::deque<MessageAnswer> messageAnswers;
  std::deque<FileDialogResult> dialogAnswers;
  // Runs while a modal window is shown; the window is hidden afterwards if still visible.
  std::deque<std::function<void(QWidget&)>> modalActions;
  // Runs while a message box is shown, before it is answered: what may happen meanwhile.
  std::deque<std::function<void()>> messageActions;
  PrintResult printAnswer = PrintResult::Printed;
  // The paper the scripted printer paints on: its printable area, in its dots, and how many
  // make a millimetre. White until a page is printed.
  QImage printedPage;
  QRect printable{0, 0, 480, 640};
  double printerDotsPerMm = 4;

  // Records.
  int beeps = 0;
  std::vector<RecordedMessage> messages;
  std::vector<FileDialogRequest> dialogs;
  std::vector<std::string> modalWindows;  // object names
  int busyDepth = 0;
  int busyCalls = 0;
  int prints = 0;
};

// A dialog answer choosing a file.
FileDialogResult Chosen(const std::string& path);

}  // namespace vortalis
