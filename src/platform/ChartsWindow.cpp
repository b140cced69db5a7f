/*
 * Puts the charts of one analysis in a window of tabs and draws, exports, previews and prints
 * them. Each page holds functions that give its data and tables, and drawPage() calls them to fill
 * the pane and the side grids. A change in the owner marks the pages stale and redraws the shown
 * one; the others wait until their tab is chosen. Export, preview and print refresh first and then
 * build on exportSources(), so they take the analysis as it is at that moment.
 */
#include "platform/ChartsWindow.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ChartExport.h"
#include "platform/ChartPane.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"
#include "platform/ExportCommands.h"
#include "platform/FlexGrid.h"
#include "platform/FooterPrintJob.h"
#include "platform/PrintJob.h"

namespace tv {

namespace {

constexpr int kSideWidth = 300;

// The error text becomes the note of a chart that has only a title besides, so a redraw started by
// a signal does not throw and the user still sees the reason.
ChartData drawnOrTold(const ChartPage& page)
{
    try {
        return page.data();
    } catch (const std::exception& error) {
        ChartData told;
        told.title = page.title.toStdString();
        told.note = std::string("The chart could not be drawn: ") + error.what();
        return told;
    }
}

// A page without tables and one whose tables fail both give an empty list; setTables() then
// removes the grids of the last good run.
std::vector<ReportTable> tablesOf(const ChartPage& page)
{
    if (!page.tables)
        return {};
    try {
        return page.tables();
    } catch (const std::exception&) {
        return {};
    }
}

// The tables beside a chart, as grids read-only and filled from the tables'
// cells; they are made again when their number or shape changes.
class SideTables : public QWidget {
public:
    explicit SideTables(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
    {
        layout_->setContentsMargins(0, 0, 0, 0);
    }
    void setTables(const std::vector<ReportTable>& tables)
    {
        tables_ = tables;
        if (grids_.size() != tables_.size()) {
            // Deleting a widget also takes it out of the layout. A refresh with the same number of
            // tables skips this and refills the grids it has.
            for (QWidget* widget : shown_)
                delete widget;
            shown_.clear();
            grids_.clear();
            for (std::size_t k = 0; k < tables_.size(); ++k) {
                auto* title = new QLabel(this);
                auto* grid = new FlexGrid(this);
                grid->setObjectName(QStringLiteral("grdChartTable%1").arg(k + 1));
                grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
                layout_->addWidget(title);
                layout_->addWidget(grid, 1);
                // Titles and grids alternate, so the title of table k is at 2k: table 1 has its
                // title at 2 and its grid at 3.
                shown_ << title << grid;
                grids_.push_back(grid);
            }
        }
        for (std::size_t k = 0; k < tables_.size(); ++k) {
            const ReportTable& table = tables_[k];
            static_cast<QLabel*>(shown_[static_cast<int>(2 * k)])->setText(table.title);
            // A column as wide as its heading or its first or last cell,
            // whichever is wider, so numbers are not cut short.
            QStringList widths;
            for (int c = 0; c < static_cast<int>(table.headings.size()); ++c) {
                qsizetype widest = table.headings[c].size();
                for (const int row : {0, table.rowCount - 1})
                    if (table.cell && row >= 0 && row < table.rowCount)
                        widest = std::max(widest, table.cell(row, c).size());
                // Blanks are about half a digit wide; the grid may group thousands.
                const qsizetype heading = table.headings[c].size();
                // The added blanks carry the width. A heading "Year" (4) over a cell of 7
                // characters gives 7 + 7 / 3 = 9, which is 5 more than the heading, so it is
                // padded to 4 + 4 + 2 * 5 = 18 characters.
                widths << table.headings[c].leftJustified(heading + 4 +
                                                          2 * std::max<qsizetype>(0, widest + widest / 3 - heading));
            }
            if (grids_[k]->formatString() != widths.join(QLatin1Char('|')))
                grids_[k]->setFormatString(widths.join(QLatin1Char('|')));
            grids_[k]->setBulkRows(table.rowCount, table.cell);
        }
    }

private:
    QVBoxLayout* layout_;
    std::vector<ReportTable> tables_;
    QList<QWidget*> shown_;
    std::vector<FlexGrid*> grids_;
};

} // namespace

void writeChart(ReportWriter& writer, const QString& title, const ChartData& data,
                const std::vector<ReportTable>& tables)
{
    // The title stays on the page of its chart.
    const int width = writer.pageWidth();
    // Three lines for the blank, the title and the blank, plus the height the drawing takes at
    // this width. The product comes first because the division is in integers: a width of 1440
    // gives 1440 * 450 / 720 = 900, while 450 / 720 alone would be 0.
    writer.keepTogether(3, width * ChartsWindow::kPaperHeight / ChartsWindow::kPaperWidth);
    writer.blankLine();
    writer.text(title);
    writer.blankLine();
    writer.drawing(chartSurface(data, QSize(ChartsWindow::kPaperWidth, ChartsWindow::kPaperHeight)), width);
    for (const ReportTable& table : tables) {
        writer.blankLine();
        writer.table(table);
    }
}

ChartsWindow::ChartsWindow(DocumentWindow& owner, std::vector<ChartPage> pages)
    : QWidget(&owner, Qt::Window),
      owner_(owner),
      dialogs_(owner.dialogs()),
      pages_(std::move(pages)),
      menu_(new QMenuBar(this)),
      tabs_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frmCharts"));
    // Closing deletes the window, so a later showFor() builds a new one from fresh pages.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu_);
    layout->addWidget(tabs_);
    tabs_->setObjectName(QStringLiteral("tabCharts"));

    QMenu* file = menu_->addMenu(QStringLiteral("&File"));
    const auto add = [this, file](const char* name, const QString& text, const QKeySequence& key, auto handler) {
        QAction* action = file->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("miChartExport", QStringLiteral("&Export..."), QKeySequence(Qt::CTRL | Qt::Key_E), &ChartsWindow::exportChart);
    add("miChartPrintPreview", QStringLiteral("Print Pre&view"), QKeySequence(), &ChartsWindow::previewChart);
    add("miChartPrint", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), &ChartsWindow::printChart);
    file->addSeparator();
    add("miChartClose", QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W), &QWidget::close);

    for (std::size_t k = 0; k < pages_.size(); ++k) {
        auto* page = new QWidget(tabs_);
        auto* row = new QHBoxLayout(page);
        auto* pane = new ChartPane(page);
        SideTables* tables = nullptr;
        pane->setObjectName(QStringLiteral("chtChart%1").arg(k + 1));
        row->addWidget(pane, 1);
        if (pages_[k].side || pages_[k].tables) {
            auto* column = new QVBoxLayout;
            if (pages_[k].side) {
                pages_[k].side->setParent(page);
                column->addWidget(pages_[k].side);
            }
            if (pages_[k].tables) {
                tables = new SideTables(page);
                column->addWidget(tables, 1);
            } else
                column->addStretch(1);
            auto* holder = new QWidget(page);
            holder->setObjectName(QStringLiteral("sideChart%1").arg(k + 1));
            holder->setLayout(column);
            holder->setFixedWidth(kSideWidth);
            row->addWidget(holder);
        }
        tabs_->addTab(page, pages_[k].title);
        panes_.push_back(pane);
        // An entry for each page, null included, keeps panes_, tables_, stale_ and the tab numbers
        // on the same index.
        tables_.push_back(tables);
    }
    // The slot connected below indexes this list by tab, so it must have its full length first.
    // The first tab became current when it was added, before that connection, so refresh() at the
    // end is what draws it.
    stale_.assign(pages_.size(), true);

    connect(&owner_, &DocumentWindow::workChanged, this, &ChartsWindow::refresh);
    connect(&owner_, &DocumentWindow::chartDataChanged, this, &ChartsWindow::refresh);
    connect(&owner_, &QWidget::windowTitleChanged, this, &ChartsWindow::updateTitle);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && stale_[static_cast<std::size_t>(index)])
            drawPage(index);
    });
    updateTitle();
    resize(960, 560);
    refresh();
}

ChartsWindow::~ChartsWindow() = default;

ChartsWindow* ChartsWindow::of(const DocumentWindow& owner)
{
    return owner.findChild<ChartsWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

ChartsWindow* ChartsWindow::showFor(DocumentWindow& owner, const std::function<std::vector<ChartPage>()>& pages)
{
    ChartsWindow* window = of(owner);
    if (!window) {
        window = new ChartsWindow(owner, pages());
        window->placeBesideOwner();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void ChartsWindow::placeBesideOwner()
{
    // Over the analysis it belongs to, a little down and right of its top
    // left, and whole on the screen it is on.
    const QPoint corner = owner_.mapToGlobal(QPoint(40, 40));
    QRect place(corner, size());
    if (const QScreen* screen = owner_.screen()) {
        const QRect free = screen->availableGeometry();
        place.setSize(place.size().boundedTo(free.size() * 9 / 10));
        // Right and bottom go first, then left and top, so the top left corner wins. On a screen
        // from 0 to 1919, a window 960 wide at x 1500 would end at 2459; it is moved to end at
        // 1919 and so starts at 960.
        place.moveRight(std::min(place.right(), free.right()));
        place.moveBottom(std::min(place.bottom(), free.bottom()));
        place.moveLeft(std::max(place.left(), free.left()));
        place.moveTop(std::max(place.top(), free.top()));
    }
    resize(place.size());
    move(place.topLeft());
}

ChartPane* ChartsWindow::pane(int index) const
{
    return index >= 0 && index < pageCount() ? panes_[static_cast<std::size_t>(index)] : nullptr;
}

QWidget* ChartsWindow::side(int index) const
{
    return index >= 0 && index < pageCount() ? pages_[static_cast<std::size_t>(index)].side : nullptr;
}

void ChartsWindow::markStale()
{
    stale_.assign(pages_.size(), true);
}

void ChartsWindow::refresh()
{
    markStale();
    if (tabs_->currentIndex() >= 0)
        drawPage(tabs_->currentIndex());
}

// Callers make sure the index names a page. The mark is cleared last, so a page whose drawing
// throws stays stale and is tried again.
void ChartsWindow::drawPage(int index)
{
    const auto k = static_cast<std::size_t>(index);
    panes_[k]->setData(drawnOrTold(pages_[k]));
    // tables_ is declared as plain widgets because SideTables is local to this source file; the
    // constructor puts only a SideTables or null there, so the cast holds.
    if (tables_[k])
        static_cast<SideTables*>(tables_[k])->setTables(tablesOf(pages_[k]));
    stale_[k] = false;
}

void ChartsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout gives the charts their size once shown; what is exported
    // follows it.
    if (tabs_->currentIndex() >= 0 && stale_[static_cast<std::size_t>(tabs_->currentIndex())])
        drawPage(tabs_->currentIndex());
}

void ChartsWindow::updateTitle()
{
    setWindowTitle(QStringLiteral("Charts - %1").arg(owner_.caption()));
}

QString ChartsWindow::pageName(int index) const
{
    QString name = owner_.caption() + QStringLiteral(" - ") + pages_[static_cast<std::size_t>(index)].title;
    // Characters that Windows file names may not hold are dropped and the blanks left over are
    // closed up: "Loan: 1/2 - Profile" becomes "Loan 12 - Profile".
    name.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
    return name.simplified();
}

ExportSources ChartsWindow::exportSources() const
{
    const int index = tabs_->currentIndex();
    if (index < 0)
        return {};
    const ChartPage& page = pages_[static_cast<std::size_t>(index)];
    // The points come from the pane, as last drawn, while the tables are asked for anew; the
    // commands call refresh() first so that the two agree.
    const ChartData data = panes_[static_cast<std::size_t>(index)]->data();
    ExportSources sources = chartExportSources(data, panes_[static_cast<std::size_t>(index)]->chartSize());
    const std::vector<ReportTable> tables = tablesOf(page);
    sources.tables.insert(sources.tables.end(), tables.begin(), tables.end());
    // The title, name and chart data are copied in, so the report keeps them as they were when
    // asked for, whatever the window draws later. It succeeds only if the writer was not stopped
    // and the document could then be ended.
    sources.report = [title = owner_.reportTitle(), name = page.title, data, tables](PrintJob& job) {
        ReportWriter writer(job);
        writer.text(title);
        writeChart(writer, name, data, tables);
        return !writer.stopped() && job.endDoc();
    };
    return sources;
}

void ChartsWindow::exportChart()
{
    runGuarded(dialogs_, [this] {
        refresh();
        exportDocument(dialogs_, exportSources(), pageName(tabs_->currentIndex()));
    });
}

void ChartsWindow::previewChart()
{
    runGuarded(dialogs_, [this] {
        refresh();
        ExportSources sources = exportSources();
        // Kept apart because sources.report is replaced below by a wrapper that calls it, adding
        // the footer to whichever job the preview prints on.
        const ReportBuilder report = sources.report;
        sources.report = [report, footer = owner_.reportFooter()](PrintJob& printer) {
            FooterPrintJob footed(printer, footer);
            return report(footed);
        };
        previewReport(dialogs_, sources);
    });
}

void ChartsWindow::printChart()
{
    runGuarded(dialogs_, [this] {
        refresh();
        const ReportBuilder report = exportSources().report;
        std::unique_ptr<PrintJob> printer = dialogs_.choosePrinter();
        // No printer means the dialog was cancelled; no report means no chart is shown. Either way
        // the command ends quietly, without a warning.
        if (!printer || !report)
            return;
        FooterPrintJob job(std::move(printer), owner_.reportFooter());
        (void)report(job);
    });
}

} // namespace tv
