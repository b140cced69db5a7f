#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tv {

// Help, About: who made the program. Modal, owned by the main window.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    static QSize outerSize(); // 7650 by 3915 twips

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QString& text, int left, int top, bool heading);
    void placeOnOwner();
    void placePicture();

    QLabel* picture_;
    QPushButton* okay_;
};

} // namespace tv
