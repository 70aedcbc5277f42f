// The save question asked before Exit, Clear Design and Load throw the design away.
#include "files/SaveQuestion.h"

#include "app/App.h"
#include "files/DesignFile.h"
#include "files/FileCommands.h"

namespace vortalis {

void ConfirmSaveChanges(App& app, const std::string& action, Logical& result) {
  DesignStore& s = app.store;
  if (!s.Modified) return;
  const MessageAnswer answer =
      app.services.ShowMessage("Do you want to save this version of the file " + s.SaveTitle + "?",
                               "Vortalis: " + action, MessageButtons::YesNoCancel);
  switch (answer) {
    case MessageAnswer::Yes:
      result = kFalse;
      // A design saved before goes straight to its file; a new one needs a name first.
      if (s.SavePath != kUntitled) {
        WriteDesignFile(app, result);
      } else {
        SaveDesignAs(app, result);
      }
      break;
    case MessageAnswer::No:
      result = kFalse;
      break;
    default:
      result = kTrue;
      break;
  }
}

}  // namespace vortalis
