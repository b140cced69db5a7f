#include "loan/frmLoanMortgage.h"

namespace tv {

frmLoanMortgage::frmLoanMortgage(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent) {}

} // namespace tv
