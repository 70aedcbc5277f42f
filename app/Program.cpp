#include "app/Program.h"

#include <QApplication>
#include <QEvent>
#include <csignal>
#include <optional>

#include "app/App.h"
#include "ui/QtServices.h"

namespace vortalis {

namespace {

// Start-up measurement: with VORTALIS_QUIT_AFTER_START=1 the drawing window closes, as the user
// would close it, once the first frame after start-up has been painted.
class CloseAfterFirstFrame : public QObject {
 public:
  explicit CloseAfterFirstFrame(QWidget& window) : window_(window) {
    window.installEventFilter(this);
    window.update();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QMetaObject::invokeMethod(
          &window_, [this] { window_.close(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget& window_;
  bool seen_ = false;
};

}  // namespace

std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

int RunProgram(int argc, char** argv) {
  // A save past the user's file size limit fails, and is told, rather than ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  QApplication::setApplicationName("Vortalis");
  QApplication::setApplicationVersion(VORTALIS_VERSION);
  const std::string commandLine = CommandLineText(argc, argv);
  QtServices services;
  App app(services);
  ConnectWindows(app);
  Main(app, commandLine);
  std::optional<CloseAfterFirstFrame> closer;
  if (qEnvironmentVariableIntValue("VORTALIS_QUIT_AFTER_START") == 1) closer.emplace(app.Vtl);
  return QApplication::exec();
}

}  // namespace vortalis
