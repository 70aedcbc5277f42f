#include "files/SaveQuestion.h"

#include "app/App.h"

namespace vortalis {

// Nothing can be saved yet: design files come with the file commands, which replace this.
void ConfirmSaveChanges(App&, const std::string&, Logical&) {}

}  // namespace vortalis
