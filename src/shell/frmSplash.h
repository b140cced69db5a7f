#pragma once

#include <QFrame>

class QLabel;

namespace tv {

// The start-up picture: no title bar, a thin fixed frame, centred on the
// screen. It has no behaviour; the start-up sequence shows and destroys it.
class frmSplash : public QFrame {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* picture_;
};

} // namespace tv
