/*
 * Plays the user's part for message boxes, file dialogs, modal windows and the printer: a call is
 * recorded, takes the front of its queue if there is one, and returns without waiting for anyone.
 * Actions run inside the call, which lets a test act while the box or window counts as open.
 */
#include "tests/support/ScriptedServices.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace vortalis {

MessageAnswer ScriptedServices::ShowMessage(const std::string& text, const std::string& title,
                                            MessageButtons buttons, const std::string& detail) {
  messages.push_back({text, title, buttons, detail});
  if (!messageActions.empty()) {
    // Taken off the queue before it runs, so an action that opens another message box gets the
    // next entry and not itself.
    auto action = std::move(messageActions.front());
    messageActions.pop_front();
    action();
  }
  // Looked at after the action, which may therefore still script the answer to this very box.
  if (messageAnswers.empty()) {
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
  }
  const MessageAnswer answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

FileDialogResult ScriptedServices::RunFileDialog(const FileDialogRequest& request) {
  dialogs.push_back(request);
  if (dialogAnswers.empty()) return {};
  FileDialogResult answer = dialogAnswers.front();
  dialogAnswers.pop_front();
  return answer;
}

void ScriptedServices::ShowModal(QWidget& window) {
  modalWindows.push_back(window.objectName().toStdString());
  // Modal as the real one is, so that the other windows are blocked while the script runs.
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  if (!modalActions.empty()) {
    auto action = std::move(modalActions.front());
    modalActions.pop_front();
    action(window);
  }
  window.hide();
}

void ScriptedServices::SetBusy(bool busy) {
  ++busyCalls;
  busyDepth += busy ? 1 : -1;
}

PrintResult ScriptedServices::Print(PrintedPage& page) {
  ++prints;
  // A failure is counted but leaves printedPage as it was.
  if (printAnswer != PrintResult::Printed) return printAnswer;
  // Paper with margins as wide on the right and bottom as on the left and top.
  printedPage = QImage(printable.width() + 2 * printable.x(),
                       printable.height() + 2 * printable.y(), QImage::Format_RGB32);
  // A printable area of 480 by 640 at (20, 30) gives paper of 520 by 700.
  printedPage.fill(Qt::white);
  QPainter painter(&printedPage);
  painter.setRenderHint(QPainter::Antialiasing);
  page.Paint(painter, printable, printerDotsPerMm);
  return printAnswer;
}

FileDialogResult Chosen(const std::string& path) {
  FileDialogResult result;
  result.accepted = true;
  result.fileName = path;
  result.fileTitle = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
  return result;
}

}  // namespace vortalis
