#include "calculator/frmCIFCal.h"

namespace timeval {

frmCIFCal::frmCIFCal(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent) {}

} // namespace timeval
