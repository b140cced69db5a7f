#include "cashflow/frmCashFlow.h"

namespace timeval {

frmCashFlow::frmCashFlow(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent) {}

} // namespace timeval
