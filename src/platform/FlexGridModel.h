#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "platform/FlexGrid.h"

namespace tv {

// The data behind a FlexGrid: the header texts, then the data rows: first the
// rows of a bulk source (formatted only when asked for), then text rows.
class FlexGridModel : public QAbstractTableModel {
public:
    using CellSource = FlexGrid::CellSource;
    // The cell's text as the grid holds it, before the locale's number form.
    static constexpr int kPlainTextRole = Qt::UserRole;

    explicit FlexGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QString& format() const { return format_; }
    const QStringList& headers() const { return headers_; }
    int dataRows() const { return bulkRows_ + static_cast<int>(textRows_.size()); }
    int columns() const { return static_cast<int>(headers_.size()); }

    void setFormat(const QString& format);
    void clearRows();
    void appendRow(const QString& tabJoinedCells);
    void removeLastRow();
    void setBulk(int rowCount, CellSource source);
    QString cell(int dataRow, int column) const;

private:
    QStringList fitted(QStringList cells) const;

    QString format_;
    QStringList headers_;
    int bulkRows_ = 0;
    int bulkColumns_ = 0; // columns the source was made for; others read empty
    CellSource source_;
    std::vector<QStringList> textRows_;
};

} // namespace tv
