#pragma once

#include "platform/DocumentWindow.h"

namespace tv {

// Not built yet: the window exists so the main window can create it.
class frmLoanMortgage : public DocumentWindow {
    Q_OBJECT
public:
    explicit frmLoanMortgage(Dialogs& dialogs, QWidget* parent = nullptr);
    void miSave() override {}
    void miPrint() override {}
};

} // namespace tv
