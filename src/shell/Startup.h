#pragma once

#include <functional>

class QApplication;

namespace tv {

class QtDialogs;
class frmMain;

// The start-up sequence around a main window that is still hidden: the
// splash is shown and painted, `wait` blocks, the splash is hidden and
// destroyed, and the main window is shown, centred.
void runStartup(frmMain& main, const std::function<void()>& wait);

// The whole program: main window, start-up with the 2000 ms wait, event loop.
int runTimeval(QApplication& app, QtDialogs& dialogs);

// The program's icon in every size it ships.
void installProgramIcon(QApplication& app);

} // namespace tv
