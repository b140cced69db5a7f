#pragma once

// Drives a real window the way a person does: finds its controls by object
// name, clicks them, types into them with key events and reads what the
// window shows, grids included.

#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/FlexGrid.h"

namespace tv::test {

// The control named `name` under `root`; a missing one fails the test.
template <typename T = QWidget> T* find(const QWidget* root, const QString& name)
{
    T* widget = root->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << "no " << name.toStdString() << " in " << root->objectName().toStdString();
    return widget;
}

// The actions below do nothing on a missing control beyond failing the test
// through `find`, so one wrong name does not end the whole run.
inline void click(const QWidget* root, const QString& name)
{
    if (auto* button = find<QAbstractButton>(root, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Typed keys are added to what the box holds; `replace` empties it first.
inline void type(const QWidget* root, const QString& name, const QString& text)
{
    if (QLineEdit* box = find<QLineEdit>(root, name))
        QTest::keyClicks(box, text);
}

inline void replace(const QWidget* root, const QString& name, const QString& text)
{
    QLineEdit* box = find<QLineEdit>(root, name);
    if (!box)
        return;
    box->clear();
    QTest::keyClicks(box, text);
}

inline void pressEnter(const QWidget* root, const QString& name)
{
    if (QWidget* widget = find<QWidget>(root, name))
        QTest::keyClick(widget, Qt::Key_Return);
}

inline QString text(const QWidget* root, const QString& name)
{
    const QLineEdit* box = find<QLineEdit>(root, name);
    return box ? box->text() : QString();
}

// One grid row's cells as shown, row 0 being the headings.
inline QStringList gridRow(const FlexGrid& grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid.cols(); ++c)
        cells << grid.cellText(row, c);
    return cells;
}

// One column's cells below the headings.
inline QStringList gridColumn(const FlexGrid& grid, int column)
{
    QStringList cells;
    for (int r = 1; r < grid.rows(); ++r)
        cells << grid.cellText(r, column);
    return cells;
}

// Every data row, its cells joined by `separator`.
inline QStringList gridRows(const FlexGrid& grid, const QString& separator = QStringLiteral("|"))
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows << gridRow(grid, r).join(separator);
    return rows;
}

// Every data row as its list of cells, for tables of expected rows.
inline std::vector<QStringList> gridTable(const FlexGrid& grid)
{
    std::vector<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.push_back(gridRow(grid, r));
    return rows;
}

} // namespace tv::test
