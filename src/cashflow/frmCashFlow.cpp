#include "cashflow/frmCashFlow.h"

#include <algorithm>
#include <iterator>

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
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/Look.h"
#include "platform/PrintJob.h"
#include "platform/Surface.h"
#include "platform/Units.h"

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

const QString kInvalidValue = QStringLiteral("Invalid Cash Flow Value");
const QString kInvalidValueTitle = QStringLiteral("Invalid Value");
const QString kInvalidRate = QStringLiteral("Invalid Interest Rate");
const QString kSeriesFull = QStringLiteral("The cash flow series is full: it holds %1 periods, 0 to %2, and no "
                                           "more can be added.")
                                .arg(kCashFlowCapacity)
                                .arg(kCashFlowCapacity - 1);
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
    setBackColor(edit, kFormGrey, QPalette::Base);
}

} // namespace

frmCashFlow::frmCashFlow(Dialogs& dialogs, QWidget* parent)
    : DocumentWindow(dialogs, parent), surface_(kDiagramWidth, kDiagramHeight, Qt::white)
{
    setWindowTitle(QStringLiteral("Cash Flow"));
    buildControls();
    load();
    // The rate is saved with the amounts, whether typed or selected.
    connect(txtInterest_, &QLineEdit::textChanged, this, [this] { setModified(true); });
    setStartField(txtCashFlow_);
}

frmCashFlow::~frmCashFlow() = default;

void frmCashFlow::buildControls()
{
    setBackColor(this, kFormGrey);
    resize(twipsToPixels(kClientWidth, kClientHeight));

    // The diagram: a frame showing part of a wider drawing, slid sideways by
    // the scroll bar below it.
    OuterPic_ = new QFrame(this);
    OuterPic_->setObjectName(QStringLiteral("OuterPic"));
    OuterPic_->setAccessibleName(QStringLiteral("Cash flow diagram"));
    OuterPic_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    OuterPic_->setLineWidth(kOuterPicBorderPixels);
    placeTwips(OuterPic_, kOuterPicLeft, kOuterPicTop, kOuterPicWidth, kOuterPicHeight);
    QFont labelFont(QStringLiteral("Sans Serif"), 8);  // fits the 500-twip spacing of the periods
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

    // Reading order: diagram, measures, entry group, Clear.
    QWidget* order[] = {HScroll1_, txtPW_, txtFW_, txtAW_, txtInterest_, butInterest_, txtPeriod_, butPrev_, butNext_,
                        txtCashFlow_, butAdd_, butUpdate_, butRemove_, butClear_};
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
    // Enter, or the focus leaving the box, puts a typed rate into effect.
    onCommand(txtInterest_, &QLineEdit::editingFinished, &frmCashFlow::txtInterestEditingFinished);
    // Text that reaches the box while it has no focus (an input method's
    // commit) never finishes an edit: it takes effect at once.
    connect(txtInterest_, &QLineEdit::textEdited, this, [this] {
        if (!txtInterest_->hasFocus())
            runCommand([this] { txtInterestEditingFinished(); });
    });
}

void frmCashFlow::load()
{
    series_ = CashFlowSeries();
    setPeriod(0);
    txtInterest_->setText(QStringLiteral("0"));
    interestInEffect_ = txtInterest_->text();
    butPrev_->setEnabled(false);
    butNext_->setEnabled(false);
    butUpdate_->setEnabled(false);
    butAdd_->setEnabled(true);
    redrawDiagram();
    // The frame's size is fixed, so the bar can be set up before the first
    // activation too.
    setUpScrollBar();
}

void frmCashFlow::activated()
{
    setUpScrollBar();
}

void frmCashFlow::setPeriod(int period)
{
    period_ = period;
    txtPeriod_->setText(qs(formatWhole(period)));
}

void frmCashFlow::enterAddingMode()
{
    setPeriod(series_.count());
    butAdd_->setEnabled(true);
    butUpdate_->setEnabled(false);
    butNext_->setEnabled(false);
    butPrev_->setEnabled(period_ > 0);
    txtCashFlow_->clear();
}

void frmCashFlow::butAddClick()
{
    if (series_.isFull()) {
        // Reached through ">" from the last period: nothing can be stored, so
        // the window goes back to viewing that period.
        dialogs().message(kSeriesFull, kAppTitle, MessageIcon::Information);
        butPrevClick();
        return;
    }
    const std::optional<Money> amount = parseMoney(text(txtCashFlow_));
    if (!amount) {
        dialogs().message(kInvalidValue, kInvalidValueTitle, MessageIcon::Information);
        return;
    }
    // The amount is stored only when the measures can be computed with it, so
    // a refused Add leaves the series as it was. A file's amounts are kept
    // whatever its rate: the measures then stay empty, told once.
    interestInEffect_ = txtInterest_->text();
    CashFlowSeries extended = series_;
    extended.appendAmount(*amount);
    const std::optional<CashFlowMeasures> measures = measuresAtInterest(extended, false);
    if (!measures && !replay_) {
        showMeasures(measuresAtInterest(series_, true));
        return;
    }
    series_ = extended;
    setModified(true);
    setPeriod(series_.count());
    butPrev_->setEnabled(true);
    butNext_->setEnabled(false);
    redrawDiagram();
    showMeasures(measures);
    txtCashFlow_->setFocus();
    txtCashFlow_->clear();
    if (series_.count() > kCashFlowCapacity - 1)
        butPrevClick();
}

void frmCashFlow::butUpdateClick()
{
    const std::optional<Money> amount = parseMoney(text(txtCashFlow_));
    if (!amount) {
        dialogs().message(kInvalidValue, kInvalidValueTitle, MessageIcon::Information);
        return;
    }
    if (const auto p = roundToInt16(period_)) {
        series_.setAmount(*p, *amount);
        setModified(true);
    }
    redrawDiagram();
    recomputeMeasures();
}

void frmCashFlow::butNextClick()
{
    const int q = period_ + 1;
    if (q < series_.count()) {
        txtCashFlow_->setText(qs(series_.amount(q).toString()));
    } else {
        butUpdate_->setEnabled(false);
        butAdd_->setEnabled(true);
        butNext_->setEnabled(false);
        txtCashFlow_->clear();
    }
    if (q > 0)
        butPrev_->setEnabled(true);
    setPeriod(q);
    redrawDiagram();
}

void frmCashFlow::butPrevClick()
{
    const int q = period_ - 1;
    if (q < 0)
        return;
    if (q <= 0)
        butPrev_->setEnabled(false);
    if (q < series_.count())
        butNext_->setEnabled(true);
    txtCashFlow_->setText(qs(series_.amount(q).toString()));
    setPeriod(q);
    if (q < series_.count()) {
        butUpdate_->setEnabled(true);
        butAdd_->setEnabled(false);
    }
    redrawDiagram();
}

void frmCashFlow::butRemoveClick()
{
    const QString question = QStringLiteral("Remove Cash Flow for Period ") + qs(formatWhole(period_)) +
                             QStringLiteral(" and all following periods?");
    if (dialogs().askYesNo(question, QStringLiteral("Remove"), MessageIcon::None)) {
        if (const auto p = roundToInt16(period_)) {
            series_.removeFrom(*p);
            setModified(true);
        }
        // The removed period is now the first free one: the next amount goes there.
        enterAddingMode();
    }
    recomputeMeasures();
    redrawDiagram();
}

void frmCashFlow::butClearClick()
{
    // A file being opened clears the window it was opened into unasked.
    const int count = series_.count();
    if (count > 0 && !replay_) {
        const QString question = count == 1 ? QStringLiteral("Clear the 1 period?")
                                             : QStringLiteral("Clear all %1 periods?").arg(count);
        if (!dialogs().askYesNo(question, QStringLiteral("Clear"), MessageIcon::None, DefaultAnswer::No))
            return;
    }
    if (count > 0)
        setModified(true);
    series_.clearAll();
    setPeriod(0);
    showMeasures(std::nullopt);
    butPrev_->setEnabled(false);
    butNext_->setEnabled(false);
    butUpdate_->setEnabled(false);
    butAdd_->setEnabled(true);
    redrawDiagram();
}

void frmCashFlow::butInterestClick()
{
    const QString answer =
        dialogs().inputBox(QStringLiteral("Enter Interest Amount"), QStringLiteral("Interest"), QStringLiteral("0"));
    if (answer.isEmpty())
        return;  // cancelled: the rate stays
    txtInterest_->setText(answer);
    recomputeMeasures();
}

void frmCashFlow::txtInterestEditingFinished()
{
    if (txtInterest_->text() != interestInEffect_)
        recomputeMeasures();
}

void frmCashFlow::txtCashFlowReturnPressed()
{
    if (butAdd_->isEnabled())
        butAddClick();
    else if (butUpdate_->isEnabled())
        butUpdateClick();
}

void frmCashFlow::recomputeMeasures()
{
    interestInEffect_ = txtInterest_->text();
    showMeasures(measuresAtInterest(series_, false));
}

std::optional<CashFlowMeasures> frmCashFlow::measuresAtInterest(const CashFlowSeries& series, bool quiet)
{
    const std::optional<double> rate = parseDouble(text(txtInterest_));
    if (!rate) {
        if (!quiet && (!replay_ || !replay_->rateReported))
            dialogs().message(kInvalidRate, kInvalidValueTitle, MessageIcon::Information);
        if (!quiet && replay_)
            replay_->rateReported = true;
        return std::nullopt;
    }

    std::optional<CashFlowMeasures> measures;
    auto compute = [&] { measures = series.computeMeasures(*rate); };
    if (quiet || (replay_ && replay_->failureReported)) {
        try {
            compute();
        } catch (const std::exception&) {
            measures.reset();
        }
    } else if (!runCommand(compute) && replay_) {
        replay_->failureReported = true;
    }
    return measures;
}

void frmCashFlow::showMeasures(const std::optional<CashFlowMeasures>& measures)
{
    measures_ = measures;
    // No measures leaves the fields empty rather than showing stale values.
    if (!measures) {
        txtPW_->clear();
        txtFW_->clear();
        txtAW_->clear();
        return;
    }
    txtPW_->setText(qs(formatMeasure(measures->pw)));
    txtFW_->setText(qs(formatMeasure(measures->fw)));
    txtAW_->setText(measures->aw ? qs(formatMeasure(*measures->aw)) : QStringLiteral("N/A"));
}

void frmCashFlow::redrawDiagram()
{
    surface_.clear();
    for (const DiagramOp& op : cashFlowDiagram(series_, period_)) {
        if (const auto* line = std::get_if<DiagramLine>(&op)) {
            surface_.setForeColor(toQColor(line->color));
            surface_.line(line->x1, line->y1, line->x2, line->y2);
        } else if (const auto* label = std::get_if<DiagramText>(&op)) {
            surface_.setForeColor(toQColor(label->color));
            surface_.setPosition(label->x, label->y);
            surface_.print(qs(label->text));
        }
    }
    Picture1_->update();
}

void frmCashFlow::setUpScrollBar()
{
    const int inner = pixelsToTwipsX(OuterPic_->contentsRect().width());
    const auto clamp16 = [](double value) -> int {
        if (const auto v = roundToInt16(value))
            return *v;
        return value < 0 ? -32768 : 32767;
    };
    const int maximum = clamp16(double(surface_.width()) - inner);
    const int value = HScroll1_->value();
    HScroll1_->setRange(0, std::max(maximum, 0));
    HScroll1_->setPageStep(clamp16(inner));
    HScroll1_->setSingleStep(clamp16(inner / 5.0));
    if (HScroll1_->value() == value)
        scrollTo(value);
}

void frmCashFlow::scrollTo(int value)
{
    Picture1_->move(-twipsToPixelsX(value), 0);
}

void frmCashFlow::miSave()
{
    runCommand([this] {
        const QString name = dialogs().saveFileName(qs(std::string(kAnalysisFileFilter)),
                                                    proposedSaveName(QStringLiteral("cashflow.tvm")));
        if (name.trimmed().isEmpty())
            return;
        const std::string bytes = writeCashFlowFile(cashFlowRecord(toFileText(txtInterest_->text()), series_));
        const QString failure = saveFileSafely(name, bytes);
        if (!failure.isEmpty())
            dialogs().message(failure, kAppTitle, MessageIcon::Warning);
        else
            setCurrentFile(name);
    });
}

namespace {

// One message for all the lines of a file that are no amount, naming the first few.
QString badLinesMessage(const std::vector<std::size_t>& bad)
{
    constexpr std::size_t kNamed = 5;
    QString detail;
    if (bad.size() == 1) {
        detail = QStringLiteral("Line %1 of the file is not a number and was skipped.").arg(bad[0]);
    } else {
        QStringList named;
        for (std::size_t k = 0; k < std::min(kNamed, bad.size()); ++k)
            named << QString::number(bad[k]);
        const QString end = bad.size() > kNamed ? QStringLiteral(" and more") : QStringLiteral(" and ") + named.takeLast();
        detail = QStringLiteral("%1 lines of the file are not numbers and were skipped: lines %2%3.")
                     .arg(QString::number(bad.size()), named.join(QStringLiteral(", ")), end);
    }
    return kInvalidValue + QStringLiteral("\n\n") + detail;
}

} // namespace

void frmCashFlow::miOpen(const QString& fileName)
{
    runCommand([this, &fileName] {
        if (fileName.trimmed().isEmpty())
            return;
        const WholeFile file = readWholeFile(fileName, kCashFlowFileMaxBytes);
        if (!file) {
            dialogs().message(file.failure == WholeFile::Failure::TooLarge
                                  ? QStringLiteral("The file is too large to be a cash flow analysis file.")
                                  : QStringLiteral("The file could not be read."),
                              kAppTitle, MessageIcon::Information);
            return;
        }
        const CashFlowFileRead read = readCashFlowFile(file.bytes);
        switch (read.status) {
        case FileReadStatus::NotThisKind:
        case FileReadStatus::Malformed:
            dialogs().message(kNotCashFlowFile, kAppTitle, MessageIcon::Information);
            return;
        case FileReadStatus::LineTooLong:
            dialogs().message(lineTooLongMessage(read.reason), kAppTitle, MessageIcon::Warning);
            return;
        case FileReadStatus::Read:
            break;
        }
        replayFile(read.record);
        setCurrentFile(fileName);
    });
}

void frmCashFlow::replayFile(const CashFlowRecord& record)
{
    replay_.emplace();
    struct EndReplay {
        std::optional<Replay>& replay;
        ~EndReplay() { replay.reset(); }
    } endReplay{replay_};

    butClearClick();
    if (record.interest)
        txtInterest_->setText(fromFileText(*record.interest));
    for (std::size_t k = 0; k < record.amountLines.size(); ++k) {
        const std::string& line = record.amountLines[k];
        if (series_.isFull()) {
            // Only blank lines may follow a full series unremarked.
            if (!fromFileText(line).trimmed().isEmpty())
                replay_->linesLeftOut = true;
            continue;
        }
        // The test Add makes, without a message per line: a hostile file may
        // hold tens of thousands of them. The number grammar is ASCII, so the
        // file's bytes read as the box's text would.
        if (!parseMoney(line)) {
            replay_->badLines.push_back(k + 3);  // after the tag and the interest, from 1
            continue;
        }
        txtCashFlow_->setText(fromFileText(line));
        butAddClick();
    }

    if (!replay_->badLines.empty())
        dialogs().message(badLinesMessage(replay_->badLines), kInvalidValueTitle, MessageIcon::Information);
    if (replay_->linesLeftOut)
        dialogs().message(QStringLiteral("The file holds more than %1 periods; only the first %1, "
                                         "periods 0 to %2, were read.")
                              .arg(kCashFlowCapacity)
                              .arg(kCashFlowCapacity - 1),
                          kAppTitle, MessageIcon::Information);
}

void frmCashFlow::miPrint()
{
    runCommand([this] {
        // A rate still being typed is put into effect first, so the report
        // never prints one rate beside measures computed at another.
        txtInterestEditingFinished();
        std::unique_ptr<PrintJob> job = startReport();
        if (!job)
            return;
        const CashFlowReportTexts texts{txtPW_->text(), txtFW_->text(), txtAW_->text(), txtInterest_->text()};
        printCashFlowReport(*job, texts, surface_, series_);
    });
}

ExportSources frmCashFlow::exportSources()
{
    ExportSources sources;
    // The diagram lives as long as the window; the export only borrows it.
    sources.drawing = [this] { return std::shared_ptr<const Surface>(&surface_, [](const Surface*) {}); };
    sources.report = [this](PrintJob& job) {
        const CashFlowReportTexts texts{txtPW_->text(), txtFW_->text(), txtAW_->text(), txtInterest_->text()};
        return printCashFlowReport(job, texts, surface_, series_);
    };
    return sources;
}

} // namespace tv
