#pragma once

#include <vector>

#include <QString>

#include "platform/Dialogs.h"

class QWidget;

namespace tv {

// The question as the program ends with several windows holding work: the
// text, a check box per window (checked where it can be saved) and Save
// Selected, Discard All and Cancel. The boxes are named "chkSave<n>", counted
// from 0 in the order listed, and the buttons "butSaveSelected",
// "butDiscardAll" and "butCancel".
SaveSelection runSaveSelectedDialog(QWidget* owner, const QString& text, const QString& title,
                                    const std::vector<WorkToSave>& windows);

} // namespace tv
