#include "loan/frmLoanMortgage.h"

namespace timeval {

frmLoanMortgage::frmLoanMortgage(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent) {}

} // namespace timeval
