/*
 * Checks how numbers and controls look on screen against what the program reads from them. Numbers
 * are shown in the form of a locale while copying and CSV export keep the plain text, a grid
 * without columns hides its header, and a result box takes its background from the palette. The
 * default locale and the application palette are process-wide, so the tests that change them put
 * them back.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>

#include "platform/Controls.h"
#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/LocaleNumbers.h"

namespace tv {
namespace {

TEST(LocaleNumbers, PlainNumbersAsTheLocaleWritesThem)
{
    struct Case {
        const char* plain;
        const char* english;
        const char* german;
    };
    // Surrounding spaces stay, a missing leading zero is added (".5" becomes "0,5" in German), and
    // exponent forms or words pass through unchanged.
    const Case cases[] = {
        {"92115.12", "92,115.12", "92.115,12"},
        {"-1234567.8901", "-1,234,567.8901", "-1.234.567,8901"},
        {"100", "100", "100"},
        {" 25000 ", " 25,000 ", " 25.000 "},
        {"32767", "32,767", "32.767"},
        {".5", "0.5", "0,5"},
        {"1E+15", "1E+15", "1E+15"},
        {"N/A", "N/A", "N/A"},
        {"", "", ""},
        {"Retain", "Retain", "Retain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localeNumberText(QString::fromLatin1(c.plain), QLocale(QLocale::English, QLocale::UnitedStates)),
                  QString::fromLatin1(c.english));
        EXPECT_EQ(localeNumberText(QString::fromLatin1(c.plain), QLocale(QLocale::German, QLocale::Germany)),
                  QString::fromLatin1(c.german));
    }
}

TEST(GridLook, TheScreenShowsTheLocalesFormAndEverythingElseReadsThePlainText)
{
    // A default-constructed QLocale copies the current default, which is restored at the end so
    // that later tests are unaffected.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FlexGrid grid;
    grid.setFormatString(QStringLiteral("Period |Amount      "));
    grid.cutToHeader();
    grid.addRow(QStringLiteral("1\t-1234567.89"));
    const QModelIndex amount = grid.model()->index(0, 1);
    EXPECT_EQ(grid.model()->data(amount, Qt::DisplayRole).toString(), QStringLiteral("-1.234.567,89"));
    // The model keeps both forms of one cell: DisplayRole gives the German text, UserRole the text
    // as it was added.
    EXPECT_EQ(grid.model()->data(amount, Qt::UserRole).toString(), QStringLiteral("-1234567.89"));
    // The grid counts the header as row 0, so model row 0 is grid row 1.
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("-1234567.89"));
    // Copy and CSV keep the plain form.
    EXPECT_TRUE(selectionTexts(grid).plain.contains(QStringLiteral("-1234567.89")));
    EXPECT_NE(gridCsv(grid).find("-1234567.89"), std::string::npos);
    QLocale::setDefault(before);
}

TEST(GridLook, AGridWithoutColumnsShowsNoHeaderCell)
{
    FlexGrid grid;
    grid.setFormatString(QString());
    grid.resize(300, 200);
    grid.show();
    EXPECT_FALSE(grid.horizontalHeader()->isVisible());
    EXPECT_TRUE(grid.isColumnHidden(0));
    grid.setFormatString(QStringLiteral("Year |Alternative A "));
    EXPECT_TRUE(grid.horizontalHeader()->isVisible());
    EXPECT_FALSE(grid.isColumnHidden(0));
    EXPECT_FALSE(grid.isColumnHidden(1));
}

TEST(GridLook, AResultBoxLooksReadOnlyInAnyPalette)
{
    const QPalette before = QApplication::palette();
    QLineEdit box;
    makeResultBox(&box);
    box.show();
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
    QPalette dark = before;
    // Window and Base get different colours, so the check below can tell which of them the box
    // follows.
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    QApplication::setPalette(dark);
    QApplication::processEvents();
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(40, 40, 40));
    QApplication::setPalette(before);
    QApplication::processEvents();
    EXPECT_EQ(box.palette().color(QPalette::Base), before.color(QPalette::Window));
}

} // namespace
} // namespace tv
