#pragma once

#include <functional>

namespace tv {

class Dialogs;

// Runs a window command. An ArithmeticError (or any other std::exception)
// raised inside it is caught and shown as a message box titled "TIMEVAL" with
// the warning icon; it never crosses a Qt event boundary. Returns false when
// the command failed. Commands must leave their window's data as it was when
// they throw: compute first, then apply.
bool runGuarded(Dialogs& dialogs, const std::function<void()>& command);

} // namespace tv
