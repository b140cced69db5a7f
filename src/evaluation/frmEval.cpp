#include "evaluation/frmEval.h"

namespace timeval {

frmEval::frmEval(Dialogs& dialogs, QWidget* parent) : DocumentWindow(dialogs, parent) {}

} // namespace timeval
