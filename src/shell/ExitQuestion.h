#pragma once

class QMdiArea;

namespace tv {

class Dialogs;

// The question before the program ends. One window holding work is asked as
// it would be closed alone; several are listed in one question, in Window-list
// order, each with a box to save it: Save Selected saves the checked windows
// one after the other through their own Save (a save cancelled or failed
// stops there, the windows saved so far staying saved), Discard All lets
// them go, Cancel keeps everything. True when the program may end.
bool confirmEndOfWork(QMdiArea& area, Dialogs& dialogs);

} // namespace tv
