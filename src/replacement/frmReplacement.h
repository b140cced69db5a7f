#pragma once

#include "platform/DocumentWindow.h"

namespace timeval {

// Not built yet: the window exists so the main window can create it.
class frmReplacement : public DocumentWindow {
    Q_OBJECT
public:
    explicit frmReplacement(Dialogs& dialogs, QWidget* parent = nullptr);
    void miSave() override {}
    void miPrint() override {}
};

} // namespace timeval
