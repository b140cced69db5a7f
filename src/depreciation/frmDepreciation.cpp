#include "depreciation/frmDepreciation.h"

namespace timeval {

frmDepreciation::frmDepreciation(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent) {}

} // namespace timeval
