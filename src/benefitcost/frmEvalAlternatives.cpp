#include "benefitcost/frmEvalAlternatives.h"

namespace timeval {

frmEvalAlternatives::frmEvalAlternatives(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent) {}

} // namespace timeval
