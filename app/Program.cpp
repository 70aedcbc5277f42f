#include "app/Program.h"
#include "app/Startup.h"
#include "app/Wiring.h"

#include <QApplication>
#include <QEvent>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/App.h"
#include "core/io/StandardStreams.h"
#include "core/io/StopSignals.h"
#include "files/CommandLineOpen.h"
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

constexpr const char* kUsage =
    "Usage: vortalis [DESIGN]\n"
    "Draws radial pattern designs: every stroke is repeated around the centre.\n"
    "\n"
    "DESIGN is the name of a design to open at start-up; \".vtl\" is added when the file has\n"
    "none. The whole command line is one name, spaces and all. Without it the About window\n"
    "greets you. To open a design whose name begins with a dash, write it as ./NAME.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "vortalis-render(1) draws designs to pictures without a window.\n";

// Qt's own handling of its messages, while start-up puts its own in front.
QtMessageHandler usualMessages = nullptr;

// Qt ends the program with abort() when it reaches no window system (most often a display out
// of reach, or none given), with advice to reinstall it. That is no crash and mostly no broken
// installation: Qt's own lines before it say what is missing, and this one ends it as an
// ordinary failure, with Qt's text but not its advice.
void MessageAtStartUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    QString reason = text;
    reason.remove(QStringLiteral("Reinstalling the application may fix this problem."));
    std::fprintf(stderr, "vortalis: the windows cannot be shown: %s\n",
                 qPrintable(reason.simplified()));
    std::_Exit(1);
  }
  if (usualMessages) {
    usualMessages(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
  }
}

}  // namespace

std::optional<int> AnswerInformationRequest(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kUsage, stdout);
    return AnswerWritten("vortalis") ? 0 : 1;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("vortalis %s\n", VORTALIS_VERSION);
    return AnswerWritten("vortalis") ? 0 : 1;
  }
  return std::nullopt;
}

std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

void SetUpProcess() {
  KeepStandardStreamsOpen();
  // A logout or a shutdown in the middle of a save leaves no temporary file in the user's folder.
  RemoveTemporariesOnSignals();
  // A save past the user's file size limit fails, and is told, rather than ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

int RunProgram(int argc, char** argv) {
  SetUpProcess();
  // Answered before any window opens, and before the command line is taken as a design name.
  if (const std::optional<int> status = AnswerInformationRequest(argc, argv)) return *status;
  usualMessages = qInstallMessageHandler(MessageAtStartUp);
  QApplication application(argc, argv);
  qInstallMessageHandler(usualMessages);
  QApplication::setApplicationName("Vortalis");
  QApplication::setApplicationVersion(VORTALIS_VERSION);
  const std::string commandLine = CommandLineText(argc, argv);
  // The named design is read while the windows are made.
  DesignReadAhead readAhead;
  if (!commandLine.empty()) readAhead.Start(CommandLineDesignPath(commandLine));
  QtServices services;
  App app(services);
  ConnectWindows(app);
  Main(app, commandLine, &readAhead);
  std::optional<CloseAfterFirstFrame> closer;
  if (qEnvironmentVariableIntValue("VORTALIS_QUIT_AFTER_START") == 1) closer.emplace(app.Vtl);
  return QApplication::exec();
}

}  // namespace vortalis
