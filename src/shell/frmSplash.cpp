/*
 * Builds the start-up picture, a framed window around one label, and centres it when built and
 * when shown.
 */
#include "shell/frmSplash.h"

#include <QLabel>

#include "platform/Units.h"
#include "shell/Pictures.h"
#include "shell/WindowPlacement.h"

namespace tv {

frmSplash::frmSplash(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAccessibleName(QStringLiteral("TIMEVAL"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFixedSize(twipsToPixels(4755, 3570));

    // The picture is a little larger than the window; it is centred and its
    // margins are cut.
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setAccessibleName(QStringLiteral("TIMEVAL: Engineering Economic Analysis"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setPixmap(splashPicture());
    // Needs the frame and size set above: contentsRect() leaves out the frame's line, so the label
    // does not cover it.
    picture_->setGeometry(contentsRect());
    centreOn(this, screenArea(this));
}

void frmSplash::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Centred again from the screen area as it is at showing time.
    centreOn(this, screenArea(this));
}

} // namespace tv
