#include "cashflow/frmCashFlow.h"

#include <algorithm>
#include <iterator>

#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

#include "cashflow/CashFlowDiagram.h"
#include "cashflow/CashFlowFile.h"
#include "cashflow/CashFlowReport.h"
#include "core/AnalysisFile.h"
#include "core/Formats.h"
#include "core/NumericText.h"
#include "platform/CommandGuard.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/PrintJob.h"
#include "platform/Units.h"

namespace tv {

namespace {

const QColor kBackground(224, 224, 224);

// Outer size of the window in twips; the client area is what is left inside
// the frame and title bar.
constexpr int kOuterWidth = 11700;
constexpr int kOuterHeight = 7200;
constexpr int kClientWidth = kOuterWidth - 120;
constexpr int kClientHeight = kOuterHeight - 480;

constexpr int kOuterPicLeft = 240;
constexpr int kOuterPicTop = 120;
constexpr int kOuterPicWidth = 11055;
constexpr int kOuterPicHeight = 3975;
constexpr int kOuterPicBorderPixels = 2;

const QString kInvalidValue = QStringLiteral("Invalid Cash Flow Value");
const QString kInvalidValueTitle = QStringLiteral("Invalid Value");
const QString kInvalidRate = QStringLiteral("Invalid Interest Rate");
const QString kSeriesFull =
    QStringLiteral("The cash flow series is full: it holds 33 periods, 0 to 32, and no more can be added.");
const QString kNotCashFlowFile = QStringLiteral("Not an TIMEVAL Cash Flow Save File");

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

QColor toQColor(DiagramColor c)
{
    return QColor(c.r, c.g, c.b);
}

// A field without a border on the window's grey.
void makeGreyField(QLineEdit* edit, bool bordered)
{
    edit->setFrame(bordered);
    setBackColor(edit, kBackground, QPalette::Base);
}

} // namespace

frmCashFlow::frmCashFlow(Dialogs& dialogs, QWidget* parent)
    : DocumentWindow(dialogs, parent), surface_(kDiagramWidth, kDiagramHeight, Qt::white)
{
    setWindowTitle(QStringLiteral("Cash Flow"));
    buildControls();
    load();
}

frmCashFlow::~frmCashFlow() = default;

void frmCashFlow::buildControls()
{
    setBackColor(this, kBackground);
    resize(twipsToPixels(kClientWidth, kClientHeight));

    // The diagram: a frame showing part of a wider drawing, slid sideways by
    // the scroll bar below it.
    OuterPic = new QFrame(this);
    OuterPic->setObjectName(QStringLiteral("OuterPic"));
    OuterPic->setAccessibleName(QStringLiteral("Cash flow diagram"));
    OuterPic->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    OuterPic->setLineWidth(kOuterPicBorderPixels);
    placeTwips(OuterPic, kOuterPicLeft, kOuterPicTop, kOuterPicWidth, kOuterPicHeight);
    QFont labelFont(QStringLiteral("Sans Serif"), 8);  // fits the 500-twip spacing of the periods
    labelFont.setStyleHint(QFont::SansSerif);
    surface_.setFont(labelFont);
    outerClient_ = new QWidget(OuterPic);
    outerClient_->setGeometry(OuterPic->contentsRect());
    Picture1 = new SurfaceView(surface_, outerClient_);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Cash flow diagram"));
    Picture1->move(0, 0);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Scroll the diagram"));
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    // 0 stays at the left end and the values run negative to the right, so the
    // value is always the drawing's left edge within the frame. Qt needs
    // minimum <= maximum, hence the inverted bar over [negative, 0].
    HScroll1->setInvertedAppearance(true);
    HScroll1->setInvertedControls(true);
    placeTwips(HScroll1, kOuterPicLeft, kOuterPicTop + kOuterPicHeight, kOuterPicWidth, 255);
    HScroll1->installEventFilter(this);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) { scrollTo(value); });

    // Measures, bottom left.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Measures"));
    placeTwips(Frame1, 240, 4500, 3600, 1680);
    Label3 = makeLabel(Frame1, "Label3", QStringLiteral("PW = "));
    Label4 = makeLabel(Frame1, "Label4", QStringLiteral("FW ="));
    Label5 = makeLabel(Frame1, "Label5", QStringLiteral("AW ="));
    txtPW = makeTextBox(Frame1, "txtPW", Label3);
    txtFW = makeTextBox(Frame1, "txtFW", Label4);
    txtAW = makeTextBox(Frame1, "txtAW", Label5);
    int row = 300;
    for (auto [label, edit] : {std::pair{Label3, txtPW}, std::pair{Label4, txtFW}, std::pair{Label5, txtAW}}) {
        placeTwips(label, 120, row + 15, 660, 255);
        placeTwips(edit, 780, row, 2640, 285);
        makeGreyField(edit, false);
        row += 420;
    }

    // Entry group, bottom centre.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(QStringLiteral("Cash flow entry"));
    placeTwips(Frame2, 4020, 4500, 5400, 1680);

    Label6 = makeLabel(Frame2, "Label6", QStringLiteral("Interest:"));
    txtInterest = makeTextBox(Frame2, "txtInterest", Label6);
    txtInterest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeGreyField(txtInterest, false);
    Label7 = makeLabel(Frame2, "Label7", QStringLiteral("%"));
    butInterest = makeButton(Frame2, "butInterest", QStringLiteral("Select"));
    placeTwips(Label6, 120, 315, 1000, 255);
    placeTwips(txtInterest, 1140, 300, 1140, 285);
    placeTwips(Label7, 2310, 315, 240, 255);
    placeTwips(butInterest, 2640, 270, 1200, 345);

    Label1 = makeLabel(Frame2, "Label1", QStringLiteral("Period:"));
    txtPeriod = makeTextBox(Frame2, "txtPeriod", Label1);
    txtPeriod->setReadOnly(true);
    makeGreyField(txtPeriod, true);
    butPrev = makeButton(Frame2, "butPrev", QStringLiteral("<"));
    butPrev->setToolTip(QStringLiteral("Previous period"));
    butNext = makeButton(Frame2, "butNext", QStringLiteral(">"));
    butNext->setToolTip(QStringLiteral("Next period"));
    placeTwips(Label1, 120, 735, 1000, 255);
    placeTwips(txtPeriod, 1140, 720, 1140, 285);
    placeTwips(butPrev, 2640, 690, 570, 345);
    placeTwips(butNext, 3270, 690, 570, 345);

    Label2 = makeLabel(Frame2, "Label2", QStringLiteral("Cash Flow:"));
    txtCashFlow = makeTextBox(Frame2, "txtCashFlow", Label2);
    placeTwips(Label2, 120, 1155, 1000, 255);
    placeTwips(txtCashFlow, 1140, 1140, 2700, 285);

    butAdd = makeButton(Frame2, "butAdd", QStringLiteral("Add"));
    butUpdate = makeButton(Frame2, "butUpdate", QStringLiteral("Update"));
    butRemove = makeButton(Frame2, "butRemove", QStringLiteral("Remove"));
    placeTwips(butAdd, 4080, 270, 1140, 345);
    placeTwips(butUpdate, 4080, 690, 1140, 345);
    placeTwips(butRemove, 4080, 1110, 1140, 345);

    butClear = makeButton(this, "butClear", QStringLiteral("Clear"));
    placeTwips(butClear, 9660, 5835, 1200, 345);

    // Reading order: diagram, measures, entry group, Clear.
    QWidget* order[] = {HScroll1, txtPW, txtFW, txtAW, txtInterest, butInterest, txtPeriod, butPrev, butNext,
                        txtCashFlow, butAdd, butUpdate, butRemove, butClear};
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
    setFocusProxy(txtCashFlow);

    auto guarded = [this](void (frmCashFlow::*handler)()) {
        return [this, handler] { runGuarded(dialogs(), [this, handler] { (this->*handler)(); }); };
    };
    connect(butAdd, &QPushButton::clicked, this, guarded(&frmCashFlow::add));
    connect(butUpdate, &QPushButton::clicked, this, guarded(&frmCashFlow::update));
    connect(butNext, &QPushButton::clicked, this, guarded(&frmCashFlow::next));
    connect(butPrev, &QPushButton::clicked, this, guarded(&frmCashFlow::prev));
    connect(butRemove, &QPushButton::clicked, this, guarded(&frmCashFlow::remove));
    connect(butClear, &QPushButton::clicked, this, guarded(&frmCashFlow::clear));
    connect(butInterest, &QPushButton::clicked, this, guarded(&frmCashFlow::select));
    connect(txtCashFlow, &QLineEdit::returnPressed, this, guarded(&frmCashFlow::enterPressed));
}

void frmCashFlow::load()
{
    series_ = CashFlowSeries();
    txtPeriod->setText(QStringLiteral("0"));
    txtInterest->setText(QStringLiteral("0"));
    butPrev->setEnabled(false);
    butNext->setEnabled(false);
    butUpdate->setEnabled(false);
    butAdd->setEnabled(true);
    redrawDiagram();
    // The frame's size is fixed, so the bar can be set up before the first
    // activation too.
    setUpScrollBar();
}

void frmCashFlow::activated()
{
    setUpScrollBar();
}

int frmCashFlow::currentPeriod() const
{
    return roundToInt32(leadingNumber(text(txtPeriod))).value_or(0);
}

void frmCashFlow::setPeriodText(int period)
{
    txtPeriod->setText(qs(formatWhole(period)));
}

void frmCashFlow::add()
{
    if (series_.isFull()) {
        // Reached through ">" from the last period: nothing can be stored, so
        // the window goes back to viewing that period.
        dialogs().message(kSeriesFull, kAppTitle, MessageIcon::Information);
        prev();
        return;
    }
    const std::optional<Money> amount = parseMoney(text(txtCashFlow));
    if (!amount) {
        dialogs().message(kInvalidValue, kInvalidValueTitle, MessageIcon::Information);
        return;
    }
    series_.appendAmount(*amount);
    setPeriodText(series_.count());
    butPrev->setEnabled(true);
    butNext->setEnabled(false);
    redrawDiagram();
    recomputeMeasures();
    txtCashFlow->setFocus();
    txtCashFlow->clear();
    if (series_.count() > kCashFlowCapacity - 1)
        prev();
}

void frmCashFlow::update()
{
    const int period = currentPeriod();
    const std::optional<Money> amount = parseMoney(text(txtCashFlow));
    if (!amount) {
        dialogs().message(kInvalidValue, kInvalidValueTitle, MessageIcon::Information);
        return;
    }
    if (const auto p = roundToInt16(period))
        series_.setAmount(*p, *amount);
    redrawDiagram();
    recomputeMeasures();
}

void frmCashFlow::next()
{
    const int q = currentPeriod() + 1;
    if (q < series_.count()) {
        txtCashFlow->setText(qs(series_.amount(q).toString()));
    } else {
        butUpdate->setEnabled(false);
        butAdd->setEnabled(true);
        butNext->setEnabled(false);
        txtCashFlow->clear();
    }
    if (q > 0)
        butPrev->setEnabled(true);
    setPeriodText(q);
    redrawDiagram();
}

void frmCashFlow::prev()
{
    const int q = currentPeriod() - 1;
    if (q < 0)
        return;
    if (q <= 0)
        butPrev->setEnabled(false);
    if (q < series_.count())
        butNext->setEnabled(true);
    txtCashFlow->setText(qs(series_.amount(q).toString()));
    setPeriodText(q);
    if (q < series_.count()) {
        butUpdate->setEnabled(true);
        butAdd->setEnabled(false);
    }
    redrawDiagram();
}

void frmCashFlow::remove()
{
    const int period = currentPeriod();
    const QString question = QStringLiteral("Remove Cash Flow for Period ") + qs(formatWhole(period)) +
                             QStringLiteral(" and all following periods?");
    if (dialogs().askYesNo(question, QStringLiteral("Remove"), MessageIcon::None)) {
        if (const auto p = roundToInt16(period))
            series_.removeFrom(*p);
    }
    recomputeMeasures();
    redrawDiagram();
}

void frmCashFlow::clear()
{
    series_.clearAll();
    txtPeriod->setText(QStringLiteral("0"));
    txtPW->clear();
    txtFW->clear();
    txtAW->clear();
    butPrev->setEnabled(false);
    butNext->setEnabled(false);
    butUpdate->setEnabled(false);
    butAdd->setEnabled(true);
    redrawDiagram();
}

void frmCashFlow::select()
{
    const QString answer =
        dialogs().inputBox(QStringLiteral("Enter Interest Amount"), QStringLiteral("Interest"), QStringLiteral("0"));
    txtInterest->setText(answer);
    recomputeMeasures();
}

void frmCashFlow::enterPressed()
{
    if (butAdd->isEnabled())
        add();
    else if (butUpdate->isEnabled())
        update();
}

void frmCashFlow::recomputeMeasures()
{
    // A rate that is no number, or one at which the measures cannot be
    // computed, leaves the measure fields empty rather than showing stale values.
    auto emptyMeasures = [this] {
        txtPW->clear();
        txtFW->clear();
        txtAW->clear();
    };
    const std::optional<double> rate = parseDouble(text(txtInterest));
    if (!rate) {
        emptyMeasures();
        if (!replay_ || !replay_->rateReported)
            dialogs().message(kInvalidRate, kInvalidValueTitle, MessageIcon::Information);
        if (replay_)
            replay_->rateReported = true;
        return;
    }

    std::optional<CashFlowMeasures> measures;
    auto compute = [&] { measures = series_.computeMeasures(*rate); };
    if (replay_ && replay_->failureReported) {
        try {
            compute();
        } catch (const std::exception&) {
            measures.reset();
        }
    } else if (!runGuarded(dialogs(), compute) && replay_) {
        replay_->failureReported = true;
    }
    if (!measures) {
        emptyMeasures();
        return;
    }
    txtPW->setText(qs(formatMeasure(measures->pw)));
    txtFW->setText(qs(formatMeasure(measures->fw)));
    txtAW->setText(measures->aw ? qs(formatMeasure(*measures->aw)) : QStringLiteral("N/A"));
}

void frmCashFlow::redrawDiagram()
{
    surface_.clear();
    for (const DiagramOp& op : cashFlowDiagram(series_, leadingNumber(text(txtPeriod)))) {
        if (const auto* line = std::get_if<DiagramLine>(&op)) {
            surface_.setForeColor(toQColor(line->color));
            surface_.line(line->x1, line->y1, line->x2, line->y2);
        } else if (const auto* label = std::get_if<DiagramText>(&op)) {
            surface_.setForeColor(toQColor(label->color));
            surface_.setPosition(label->x, label->y);
            surface_.print(qs(label->text));
        }
    }
    Picture1->update();
}

void frmCashFlow::setUpScrollBar()
{
    const int inner = pixelsToTwipsX(OuterPic->contentsRect().width());
    const auto clamp16 = [](double value) -> int {
        if (const auto v = roundToInt16(value))
            return *v;
        return value < 0 ? -32768 : 32767;
    };
    const int maximum = clamp16(double(inner) - surface_.width());
    const int value = HScroll1->value();
    HScroll1->setRange(std::min(maximum, 0), 0);
    HScroll1->setPageStep(clamp16(inner));
    HScroll1->setSingleStep(clamp16(inner / 5.0));
    if (HScroll1->value() == value)
        scrollTo(value);
}

bool frmCashFlow::eventFilter(QObject* watched, QEvent* event)
{
    // On the inverted bar Home and End would go to the far ends the wrong way
    // round: Home shows the start of the diagram, End its end.
    if (watched == HScroll1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            HScroll1->setValue(key == Qt::Key_Home ? HScroll1->maximum() : HScroll1->minimum());
            return true;
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

void frmCashFlow::scrollTo(int value)
{
    Picture1->move(twipsToPixelsX(value), 0);
}

void frmCashFlow::miSave()
{
    runGuarded(dialogs(), [this] {
        const QString name = dialogs().saveFileName(qs(std::string(kAnalysisFileFilter)),
                                                    QStringLiteral("cashflow.tvm"));
        if (name.trimmed().isEmpty())
            return;
        const std::string bytes = writeCashFlowFile(toFileText(txtInterest->text()), series_);
        const QString failure = saveFileSafely(name, bytes);
        if (!failure.isEmpty())
            dialogs().message(failure, kAppTitle, MessageIcon::Warning);
    });
}

void frmCashFlow::miOpen(const QString& fileName)
{
    runGuarded(dialogs(), [this, &fileName] {
        if (fileName.trimmed().isEmpty())
            return;
        const std::optional<std::string> bytes = readWholeFile(fileName, kCashFlowFileMaxBytes);
        if (!bytes) {
            const QFileInfo info(fileName);
            const bool tooLarge = info.isFile() && info.size() > kCashFlowFileMaxBytes;
            dialogs().message(tooLarge ? QStringLiteral("The file is too large to be a cash flow analysis file.")
                                       : QStringLiteral("The file could not be read."),
                              kAppTitle, MessageIcon::Information);
            return;
        }
        const std::optional<CashFlowFileBody> body = readCashFlowFile(*bytes);
        if (!body) {
            dialogs().message(kNotCashFlowFile, kAppTitle, MessageIcon::Information);
            return;
        }

        replay_.emplace();
        struct EndReplay {
            std::optional<Replay>& replay;
            ~EndReplay() { replay.reset(); }
        } endReplay{replay_};

        clear();
        if (body->interest)
            txtInterest->setText(fromFileText(*body->interest));
        bool linesLeftOut = false;
        for (const std::string& line : body->amountLines) {
            if (series_.isFull()) {
                // Only blank lines may follow a full series unremarked.
                if (!QString::fromLatin1(line.data(), qsizetype(line.size())).trimmed().isEmpty())
                    linesLeftOut = true;
                continue;
            }
            txtCashFlow->setText(fromFileText(line));
            add();
        }
        if (linesLeftOut)
            dialogs().message(QStringLiteral("The file holds more than 33 periods; only the first 33, "
                                             "periods 0 to 32, were read."),
                              kAppTitle, MessageIcon::Information);
    });
}

void frmCashFlow::miPrint()
{
    runGuarded(dialogs(), [this] {
        std::unique_ptr<PrintJob> job = dialogs().choosePrinter();
        if (!job)
            return;
        const CashFlowReportTexts texts{txtPW->text(), txtFW->text(), txtAW->text(), txtInterest->text()};
        printCashFlowReport(*job, texts, surface_, series_);
    });
}

} // namespace tv
