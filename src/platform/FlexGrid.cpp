/*
 * Supplies the program's grid widget and the table model behind it. The widget counts the header
 * as row 0 while the model counts data rows from 0, so cell access shifts by one between them. The
 * model joins two stores, rows computed by a bulk source first and stored text rows after them.
 * Rows change between the model's begin and end calls, which keep the view in step, and after a
 * change that resets the model the widget sets its column widths again.
 */
#include "platform/FlexGrid.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

#include "core/NumericText.h"
#include "platform/FlexGridModel.h"
#include "platform/GridExport.h"
#include "platform/LocaleNumbers.h"

namespace tv {

// The single blank heading matches what splitting an empty format gives, so there is one column
// from the start.
FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent), headers_{QString()}
{
    // A new grid shows one empty data row under its header.
    textRows_.push_back(QStringList{QString()});
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : dataRows();
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns();
}

namespace {

// Numbers line up on their last digit, texts on their first letter.
Qt::Alignment alignmentFor(const QString& text)
{
    const bool number = isNumericText(text.toStdString());
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

// Alignment is judged on the held text, not on the locale's form of it, so a number stays
// right-aligned however it is shown.
QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentFor(cell(index.row(), index.column())));
    // What the grid holds is the plain text (files, copies and reports read
    // it); the screen shows numbers as the user's locale writes them.
    if (role == kPlainTextRole)
        return cell(index.row(), index.column());
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QVariant();
    return localeNumberText(cell(index.row(), index.column()));
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The first data row stands for its whole column when the heading is aligned. Without data
    // rows the alignment role gets an empty answer, and the header view falls back on its default,
    // left.
    if (orientation != Qt::Horizontal)
        return QVariant();
    // A heading sits over its column's numbers the way they are aligned.
    if (role == Qt::TextAlignmentRole && section >= 0 && section < columns() && dataRows() > 0)
        return QVariant::fromValue(alignmentFor(cell(0, section)));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QVariant();
    if (section < 0 || section >= columns())
        return QVariant();
    return headers_[section];
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Gives a row exactly columns() cells. With two columns, "a|b|c" split into cells becomes a, b,
// and a lone a gets an empty second cell.
QStringList FlexGridModel::fitted(QStringList cells) const
{
    const qsizetype n = columns();
    if (cells.size() > n)
        cells.erase(cells.begin() + n, cells.end());
    while (cells.size() < n)
        cells.append(QString());
    return cells;
}

void FlexGridModel::setFormat(const QString& format)
{
    beginResetModel();
    format_ = format;
    // The headings must be replaced before the rows are fitted, because fitted() takes its length
    // from them. Bulk rows need no fitting: cell() returns empty text for columns added after the
    // source was set and ignores columns that are gone.
    headers_ = format.split(QLatin1Char('|'));
    for (QStringList& row : textRows_)
        row = fitted(std::move(row));
    endResetModel();
}

void FlexGridModel::clearRows()
{
    beginResetModel();
    bulkRows_ = 0;
    bulkColumns_ = 0;
    // Dropping the source also releases whatever its function object holds.
    source_ = nullptr;
    textRows_.clear();
    endResetModel();
}

void FlexGridModel::appendRow(const QString& tabJoinedCells)
{
    // The index is taken before the row is stored and counts the bulk rows too, so a text row
    // lands after them.
    const int row = dataRows();
    beginInsertRows(QModelIndex(), row, row);
    textRows_.push_back(fitted(tabJoinedCells.split(QLatin1Char('\t'))));
    endInsertRows();
}

// Text rows come last, so they go first; after them the bulk block shrinks from its end. The
// source is released with its last row, which keeps the rule that a source is held only while bulk
// rows exist.
void FlexGridModel::removeLastRow()
{
    const int row = dataRows() - 1;
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    if (!textRows_.empty()) {
        textRows_.pop_back();
    } else {
        --bulkRows_;
        if (bulkRows_ == 0)
            source_ = nullptr;
    }
    endRemoveRows();
}

void FlexGridModel::setBulk(int rowCount, CellSource source)
{
    beginResetModel();
    textRows_.clear();
    // A missing source or a negative count gives no rows. The test has to come before the source
    // is moved from, two lines below.
    bulkRows_ = source ? std::max(0, rowCount) : 0;
    bulkColumns_ = columns();
    source_ = bulkRows_ > 0 ? std::move(source) : nullptr;
    endResetModel();
}

// Finds the store that holds the row. With 3 bulk rows, data row 2 asks the source and data row 4
// reads text row 1. Positions outside the grid give empty text instead of failing.
QString FlexGridModel::cell(int dataRow, int column) const
{
    if (dataRow < 0 || column < 0 || column >= columns())
        return QString();
    if (dataRow < bulkRows_) {
        if (column >= bulkColumns_ || !source_)
            return QString();
        return source_(dataRow, column);
    }
    const size_t text = static_cast<size_t>(dataRow - bulkRows_);
    if (text >= textRows_.size())
        return QString();
    return textRows_[text].value(column);
}

namespace {

// Each column is as wide as its header text, trailing blanks included.
void fitColumnsToHeaders(FlexGrid& grid)
{
    // Grid and header may use different fonts, so the wider of the two measurements counts. The
    // style's margin is added on both sides with 2 pixels more: a margin of 4 adds 10.
    const QFontMetrics gridMetrics(grid.font());
    const QFontMetrics headerMetrics(grid.horizontalHeader()->font());
    const int margin = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid.horizontalHeader()) + 2;
    for (int c = 0; c < grid.cols(); ++c) {
        const QString text = grid.cellText(0, c);
        const int advance = std::max(gridMetrics.horizontalAdvance(text), headerMetrics.horizontalAdvance(text));
        grid.setColumnWidth(c, advance + margin);
    }
}

// Widths and row heights follow the grid's font when a window changes it.
class FontWatcher : public QObject {
public:
    // The grid is also the parent, so the watcher is deleted with it and the plain pointer needs
    // no clean-up.
    explicit FontWatcher(FlexGrid* grid) : QObject(grid), grid_(grid) { grid->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == grid_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
            grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid_->font()).height() + 4);
            fitColumnsToHeaders(*grid_);
        }
        // Returning false lets the grid handle the event itself as well.
        return false;
    }

private:
    FlexGrid* grid_;
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this))
{
    // The model has to be attached before the widths are applied further down, as the header has
    // no sections without it.
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    QHeaderView* vertical = verticalHeader();
    vertical->hide();
    // Every row is one line high; a fixed size spares the view from measuring
    // rows, which keeps large schedules instant.
    vertical->setSectionResizeMode(QHeaderView::Fixed);
    vertical->setMinimumSectionSize(1);
    vertical->setDefaultSectionSize(QFontMetrics(font()).height() + 4);

    QHeaderView* horizontal = horizontalHeader();
    horizontal->setSectionsClickable(false);
    horizontal->setHighlightSections(false);
    horizontal->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontal->setSectionResizeMode(QHeaderView::Interactive);
    horizontal->setStretchLastSection(false);
    horizontal->setMinimumSectionSize(1);
    applyColumnWidths();
    new FontWatcher(this);

    // Copy and Select All on the right mouse button, with their keys shown.
    auto* copy = new QAction(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("miGridCopy"));
    copy->setShortcut(QKeySequence::Copy);
    // The keys act only while the grid itself has the focus, so several grids in one window don't
    // compete for them.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { copySelection(); });
    auto* selectEverything = new QAction(QStringLiteral("Select &All"), this);
    selectEverything->setObjectName(QStringLiteral("miGridSelectAll"));
    selectEverything->setShortcut(QKeySequence::SelectAll);
    selectEverything->setShortcutContext(Qt::WidgetShortcut);
    connect(selectEverything, &QAction::triggered, this, [this] { selectAll(); });
    addAction(copy);
    addAction(selectEverything);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

FlexGrid::~FlexGrid() = default;

void FlexGrid::applyColumnWidths()
{
    fitColumnsToHeaders(*this);
    // A grid without columns yet (an empty format) shows no header and no
    // cell rather than a narrow blank one.
    const bool columnless = model_->format().isEmpty();
    // The format is tested rather than cols(), because an empty format still yields one blank
    // column. Columns hidden here are shown again by the same loop once a format is set.
    horizontalHeader()->setVisible(!columnless);
    for (int c = 0; c < cols(); ++c)
        setColumnHidden(c, columnless);
}

void FlexGrid::setFormatString(const QString& format)
{
    model_->setFormat(format);
    applyColumnWidths();
}

QString FlexGrid::formatString() const
{
    return model_->format();
}

int FlexGrid::rows() const
{
    // An empty model still has the header, so the result is at least 1.
    return 1 + model_->dataRows();
}

int FlexGrid::cols() const
{
    return model_->columns();
}

void FlexGrid::cutToHeader()
{
    model_->clearRows();
    applyColumnWidths();
}

void FlexGrid::addRow(const QString& tabJoinedCells)
{
    model_->appendRow(tabJoinedCells);
}

void FlexGrid::removeLastRow()
{
    model_->removeLastRow();
}

QString FlexGrid::cellText(int row, int column) const
{
    if (row == 0)
        return column >= 0 && column < cols() ? model_->headers()[column] : QString();
    // Grid row 1 is data row 0. A negative row stays negative here, and the model answers it with
    // empty text.
    return model_->cell(row - 1, column);
}

void FlexGrid::copySelection() const
{
    // The clipboard takes ownership of the new object, so it isn't deleted here.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(toMimeData(selectionTexts(*this)));
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    // The view's own Copy takes only the current cell.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Any earlier text rows are discarded, but rows added afterwards follow the bulk block. The source
// is called again whenever a cell is read, so what it refers to must stay valid until the rows are
// replaced or removed.
void FlexGrid::setBulkRows(int rowCount, CellSource source)
{
    model_->setBulk(rowCount, std::move(source));
    applyColumnWidths();
}

} // namespace tv
