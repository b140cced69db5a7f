/*
 * Asks which windows to save before their work is lost, with one check box for each. The dialog
 * runs modally; the clicked button leaves its choice in a shared answer, and the boxes are read
 * once the dialog has closed. The returned flags follow the order of `windows`, one for each
 * entry.
 */
#include "platform/SaveSelectedDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tv {

namespace {

QPushButton* addAnswer(QDialogButtonBox& box, const QString& text, QDialogButtonBox::ButtonRole role, const char* name)
{
    QPushButton* button = box.addButton(text, role);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

SaveSelection runSaveSelectedDialog(QWidget* owner, const QString& text, const QString& title,
                                    const std::vector<WorkToSave>& windows)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* question = new QLabel(text, &dialog);
    question->setWordWrap(true);
    layout->addWidget(question);

    // A long list scrolls rather than growing past the screen.
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    std::vector<QCheckBox*> boxes;
    for (std::size_t k = 0; k < windows.size(); ++k) {
        auto* box = new QCheckBox(windows[k].title, list);
        box->setObjectName(QStringLiteral("chkSave%1").arg(k));
        // Work that cannot be saved is still listed, but unticked and disabled, so its flag stays
        // false.
        box->setChecked(windows[k].savable);
        box->setEnabled(windows[k].savable);
        listLayout->addWidget(box);
        boxes.push_back(box);
    }
    listLayout->addStretch();
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* save =
        addAnswer(*buttons, QStringLiteral("&Save Selected"), QDialogButtonBox::AcceptRole, "butSaveSelected");
    QPushButton* discard =
        addAnswer(*buttons, QStringLiteral("&Discard All"), QDialogButtonBox::DestructiveRole, "butDiscardAll");
    QPushButton* cancel = addAnswer(*buttons, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole, "butCancel");
    save->setDefault(true);
    layout->addWidget(buttons);

    // Captured by reference in the handlers below, which run inside exec() while it is still
    // alive.
    SaveSelection answer;
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
        answer.button = Button::Save;
        dialog.accept();
    });
    // Discarding also accepts the dialog, so exec() returns the same for both buttons and
    // answer.button tells them apart.
    QObject::connect(discard, &QPushButton::clicked, &dialog, [&] {
        answer.button = Button::Discard;
        dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Escape and the close box reject the dialog: Cancel.
    if (dialog.exec() != QDialog::Accepted)
        return SaveSelection{Button::Cancel, std::vector<bool>(windows.size(), false)};
    // The dialog is closed but not destroyed, so the boxes can still be read. After Discard all
    // flags are false, whatever is ticked: two ticked boxes give true, true for Save and false,
    // false for Discard.
    for (const QCheckBox* box : boxes)
        answer.save.push_back(answer.button == Button::Save && box->isChecked());
    return answer;
}

} // namespace tv
