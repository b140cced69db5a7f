#include "cashflow/frmCashFlow.h"

#include <iterator>
#include <utility>

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

#include "cashflow/CashFlowDiagram.h"
#include "core/NumericText.h"
#include "platform/Controls.h"
#include "platform/Look.h"
#include "platform/NumberPaste.h"
#include "platform/Surface.h"
#include "platform/Units.h"

// The cash flow window's controls: where each sits, its names and captions,
// the Tab order and which command each one runs.

namespace tv {

namespace {

// The client area is what is left of the outer size inside the frame and
// title bar.
constexpr int kClientWidth = frmCashFlow::kOuterSize.width - 120;
constexpr int kClientHeight = frmCashFlow::kOuterSize.height - 480;

constexpr int kOuterPicLeft = 240;
constexpr int kOuterPicTop = 120;
constexpr int kOuterPicWidth = 11055;
constexpr int kOuterPicHeight = 3975;
constexpr int kOuterPicBorderPixels = 2;

// A field without a border on the window's own colour.
void makeGreyField(QLineEdit* edit, bool bordered)
{
    edit->setFrame(bordered);
    keepLook(edit, [](QPalette& palette, const QPalette& application) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, application.color(group, QPalette::Window));
    });
}

} // namespace

void frmCashFlow::buildControls()
{
    resize(twipsToPixels(kClientWidth, kClientHeight));

    // The diagram: a frame showing part of a wider drawing, slid sideways by
    // the scroll bar below it.
    OuterPic_ = new QFrame(this);
    OuterPic_->setObjectName(QStringLiteral("OuterPic"));
    OuterPic_->setAccessibleName(QStringLiteral("Cash flow diagram"));
    OuterPic_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    OuterPic_->setLineWidth(kOuterPicBorderPixels);
    placeTwips(OuterPic_, kOuterPicLeft, kOuterPicTop, kOuterPicWidth, kOuterPicHeight);
    QFont labelFont(QStringLiteral("Sans Serif"), 8); // fits the 500-twip spacing of the periods
    labelFont.setStyleHint(QFont::SansSerif);
    surface_.setFont(labelFont);
    outerClient_ = new QWidget(OuterPic_);
    outerClient_->setGeometry(OuterPic_->contentsRect());
    Picture1_ = new SurfaceView(surface_, outerClient_);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAccessibleName(QStringLiteral("Cash flow diagram"));
    Picture1_->move(0, 0);

    HScroll1_ = new QScrollBar(Qt::Horizontal, this);
    HScroll1_->setObjectName(QStringLiteral("HScroll1"));
    HScroll1_->setAccessibleName(QStringLiteral("Scroll the diagram"));
    HScroll1_->setFocusPolicy(Qt::StrongFocus);
    // The value is how far the drawing has slid left, in twips: 0 shows period
    // 0, and the arrows, the trough, the wheel and the keys all move the
    // natural way (left to earlier periods, right to later ones). A scroll bar
    // of this toolkit turns its keys round by default.
    HScroll1_->setInvertedControls(false);
    placeTwips(HScroll1_, kOuterPicLeft, kOuterPicTop + kOuterPicHeight, kOuterPicWidth, 255);
    connect(HScroll1_, &QScrollBar::valueChanged, this, [this](int value) { scrollTo(value); });

    // Measures, bottom left.
    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setAccessibleName(QStringLiteral("Measures"));
    placeTwips(Frame1_, 240, 4500, 3600, 1680);
    Label3_ = makeLabel(Frame1_, "Label3", QStringLiteral("PW = "));
    Label4_ = makeLabel(Frame1_, "Label4", QStringLiteral("FW ="));
    Label5_ = makeLabel(Frame1_, "Label5", QStringLiteral("AW ="));
    txtPW_ = makeTextBox(Frame1_, "txtPW", Label3_);
    txtFW_ = makeTextBox(Frame1_, "txtFW", Label4_);
    txtAW_ = makeTextBox(Frame1_, "txtAW", Label5_);
    int row = 300;
    for (auto [label, edit] : {std::pair{Label3_, txtPW_}, std::pair{Label4_, txtFW_}, std::pair{Label5_, txtAW_}}) {
        placeTwips(label, 120, row + 15, 660, 255);
        placeTwips(edit, 780, row, 2640, 285);
        makeGreyField(edit, false);
        makeResultBox(edit);
        row += 420;
    }

    // Entry group, bottom centre.
    Frame2_ = new QGroupBox(this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Frame2_->setAccessibleName(QStringLiteral("Cash flow entry"));
    placeTwips(Frame2_, 4020, 4500, 5400, 1680);

    Label6_ = makeLabel(Frame2_, "Label6", QStringLiteral("Interest:"));
    txtInterest_ = makeTextBox(Frame2_, "txtInterest", Label6_);
    txtInterest_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeGreyField(txtInterest_, false);
    Label7_ = makeLabel(Frame2_, "Label7", QStringLiteral("%"));
    butInterest_ = makeButton(Frame2_, "butInterest", QStringLiteral("Select"));
    placeTwips(Label6_, 120, 315, 1000, 255);
    placeTwips(txtInterest_, 1140, 300, 1140, 285);
    placeTwips(Label7_, 2310, 315, 240, 255);
    placeTwips(butInterest_, 2640, 270, 1200, 345);

    Label1_ = makeLabel(Frame2_, "Label1", QStringLiteral("Period:"));
    txtPeriod_ = makeTextBox(Frame2_, "txtPeriod", Label1_);
    makeResultBox(txtPeriod_);
    makeGreyField(txtPeriod_, true);
    butPrev_ = makeButton(Frame2_, "butPrev", QStringLiteral("<"));
    butPrev_->setToolTip(QStringLiteral("Previous period"));
    butNext_ = makeButton(Frame2_, "butNext", QStringLiteral(">"));
    butNext_->setToolTip(QStringLiteral("Next period"));
    placeTwips(Label1_, 120, 735, 1000, 255);
    placeTwips(txtPeriod_, 1140, 720, 1140, 285);
    placeTwips(butPrev_, 2640, 690, 570, 345);
    placeTwips(butNext_, 3270, 690, 570, 345);

    Label2_ = makeLabel(Frame2_, "Label2", QStringLiteral("Cash Flow:"));
    txtCashFlow_ = makeTextBox(Frame2_, "txtCashFlow", Label2_);
    placeTwips(Label2_, 120, 1155, 1000, 255);
    placeTwips(txtCashFlow_, 1140, 1140, 2700, 285);

    butAdd_ = makeButton(Frame2_, "butAdd", QStringLiteral("Add"));
    butUpdate_ = makeButton(Frame2_, "butUpdate", QStringLiteral("Update"));
    butRemove_ = makeButton(Frame2_, "butRemove", QStringLiteral("Remove"));
    placeTwips(butAdd_, 4080, 270, 1140, 345);
    placeTwips(butUpdate_, 4080, 690, 1140, 345);
    placeTwips(butRemove_, 4080, 1110, 1140, 345);

    butClear_ = makeButton(this, "butClear", QStringLiteral("Clear"));
    placeTwips(butClear_, 9660, 5835, 1200, 345);

    // A wider window shows more of the diagram; its drawing keeps its height.
    growWith(OuterPic_, Qt::Horizontal);
    growWith(HScroll1_, Qt::Horizontal);

    // Reading order: diagram, measures, entry group, Clear.
    QWidget* order[] = {HScroll1_, txtPW_,   txtFW_,       txtAW_,  txtInterest_, butInterest_, txtPeriod_,
                        butPrev_,  butNext_, txtCashFlow_, butAdd_, butUpdate_,   butRemove_,   butClear_};
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
    setFocusProxy(txtCashFlow_);

    onCommand(butAdd_, &QPushButton::clicked, &frmCashFlow::butAddClick);
    onCommand(butUpdate_, &QPushButton::clicked, &frmCashFlow::butUpdateClick);
    onCommand(butNext_, &QPushButton::clicked, &frmCashFlow::butNextClick);
    onCommand(butPrev_, &QPushButton::clicked, &frmCashFlow::butPrevClick);
    onCommand(butRemove_, &QPushButton::clicked, &frmCashFlow::butRemoveClick);
    onCommand(butClear_, &QPushButton::clicked, &frmCashFlow::butClearClick);
    onCommand(butInterest_, &QPushButton::clicked, &frmCashFlow::butInterestClick);
    onCommand(txtCashFlow_, &QLineEdit::returnPressed, &frmCashFlow::txtCashFlowReturnPressed);
    NumberPasteRules paste;
    paste.noun = QStringLiteral("amounts");
    paste.capacity = kCashFlowCapacity;
    paste.held = [this] { return static_cast<std::size_t>(entry_.series.count()); };
    paste.isNumber = [](const std::string& cell) { return parseMoney(cell).has_value(); };
    paste.add = [this](const std::vector<std::string>& amounts) { addPastedAmounts(amounts); };
    acceptNumberColumns(*this, txtCashFlow_, std::move(paste));
    // Enter, or the focus leaving the box, puts a typed rate into effect.
    onCommand(txtInterest_, &QLineEdit::editingFinished, &frmCashFlow::txtInterestEditingFinished);
    // Text that reaches the box while it has no focus (an input method's
    // commit) never finishes an edit: it takes effect at once.
    connect(txtInterest_, &QLineEdit::textEdited, this, [this] {
        if (!txtInterest_->hasFocus())
            runCommand([this] { txtInterestEditingFinished(); });
    });
}

} // namespace tv
