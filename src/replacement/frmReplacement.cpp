#include "replacement/frmReplacement.h"

namespace timeval {

frmReplacement::frmReplacement(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent) {}

} // namespace timeval
