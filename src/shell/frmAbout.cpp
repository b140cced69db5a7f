/*
 * Builds a dialog of fixed size: credit labels in a left column, OK and the version below them,
 * and a picture over the right half. Positions are written in twips and converted when a widget is
 * placed. The constructor sizes the dialog as if it had no frame; showEvent corrects that once the
 * frame is known, and the resize that follows refits the picture. The picture label has to exist
 * before a resize event arrives.
 */
#include "shell/frmAbout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "platform/Units.h"
#include "shell/Pictures.h"
#include "shell/Startup.h"
#include "shell/WindowPlacement.h"

namespace tv {

namespace {

constexpr int kLeft = 240;
constexpr int kIndent = 600;
// Half of the 7650 twips of outer width is 3825, so the column ends 120 twips short of the
// picture, less half the frame's width.
constexpr int kColumnRight = 3705; // clear of the picture in the right half
constexpr int kLabelHeight = 240;

QFont headingFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

// Fonts wider than the dialog font the window was laid out for would cut the
// title at the picture's edge; such a font is made smaller until it fits.
void fitFontToWidth(QLabel* label)
{
    QFont font = label->font();
    // The label must already have its final width. The loop gives up at 6 points even if the text
    // is still too wide, and a font sized in pixels reports -1 points and is left alone.
    while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() && font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

} // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setAccessibleName(QStringLiteral("About"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(false);

    QLabel* title = addLabel("lblTitle", QStringLiteral("TIMEVAL:  Engineering Economic Analysis"), kLeft, 180, false);
    fitFontToWidth(title);
    addLabel("Label1", QStringLiteral("Software Development"), kLeft, 600, true);
    addLabel("Label4", QStringLiteral("Daniel Okafor"), kIndent, 870, false);
    addLabel("Label2", QStringLiteral("Software Design"), kLeft, 1230, true);
    addLabel("Label5", QStringLiteral("Margaret Lindqvist"), kIndent, 1500, false);
    addLabel("Label6", QStringLiteral("Tomas Herrera"), kIndent, 1740, false);
    addLabel("Label3", QStringLiteral("Software Testing"), kLeft, 2100, true);
    addLabel("Label7", QStringLiteral("Priya Natarajan"), kIndent, 2370, false);
    addLabel("Label8", QStringLiteral("Eleanor Voss"), kIndent, 2610, false);

    okay_ = new QPushButton(QStringLiteral("OK"), this);
    okay_->setObjectName(QStringLiteral("butOkay"));
    okay_->setAccessibleName(QStringLiteral("OK"));
    okay_->setDefault(true);
    okay_->setAutoDefault(true);
    // OK runs from 2970 to 3345, with its middle near 3157. The version label is 240 high, so it
    // starts at 3037 to share that middle.
    placeTwips(okay_, kLeft, 2970, 1215, 375);
    connect(okay_, &QPushButton::clicked, this, &QDialog::accept);
    // Beside OK, level with its middle.
    addLabel("lblVersion", QStringLiteral("Version %1").arg(programVersion()), 1695, 3037, false);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setAccessibleName(QStringLiteral("Compound interest picture"));
    picture_->setFrameShape(QFrame::NoFrame);

    const QSize outer = outerSize();
    resize(outer);
    setFixedSize(outer);
    placePicture();
    okay_->setFocus();
}

QSize frmAbout::outerSize()
{
    return twipsToPixels(7650, 3915);
}

QLabel* frmAbout::addLabel(const char* name, const QString& text, int left, int top, bool heading)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(text);
    if (heading)
        label->setFont(headingFont());
    // The right edge is the same for each label, so an indented one is narrower: 3705 - 600 = 3105
    // twips.
    placeTwips(label, left, top, kColumnRight - left, kLabelHeight);
    return label;
}

void frmAbout::placeOnOwner()
{
    const QWidget* owner = parentWidget();
    centreOn(this, owner ? owner->frameGeometry() : screenArea(this));
}

void frmAbout::showEvent(QShowEvent* event)
{
    // The window system's frame is known now: keep the outer size, then centre.
    const QSize frame = frameGeometry().size() - geometry().size();
    // This comes before the centring because centreOn reads the outer size of the window.
    setFixedSize(outerSize() - frame);
    placeOnOwner();
    QDialog::showEvent(event);
}

void frmAbout::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placePicture();
}

void frmAbout::placePicture()
{
    // The picture fills the right half, top to bottom.
    const int half = width() / 2;
    // An odd width gives its spare pixel to the picture: 511 splits into 255 and 256.
    const QRect place(half, 0, width() - half, height());
    // Drawing is skipped when the place is unchanged. The pixmap test still lets the first call
    // through if the geometry happens to match already.
    if (picture_->geometry() == place && !picture_->pixmap().isNull())
        return;
    picture_->setGeometry(place);
    picture_->setPixmap(aboutPicture(place.size()));
}

} // namespace tv
