#include "app/Program.h"

#include <QApplication>

#include "app/App.h"
#include "ui/QtServices.h"

namespace vortalis {

std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

int RunProgram(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Vortalis");
  QApplication::setApplicationVersion(VORTALIS_VERSION);
  const std::string commandLine = CommandLineText(argc, argv);
  QtServices services;
  App app(services);
  ConnectWindows(app);
  Main(app, commandLine);
  return QApplication::exec();
}

}  // namespace vortalis
