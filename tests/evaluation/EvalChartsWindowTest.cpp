/*
 * Drives an evaluation window through its named widgets and checks that the charts window opened
 * from it shows and exports the same alternatives, MARR and choice. The fixture types a MARR of
 * 10, and the tests enter alternatives flow by flow, as a user would. Expected texts such as 6.40
 * % and 15.24 % hold only for the pair from addPair, so a change to its flows or to the starting
 * MARR breaks them. The last test sets the Evaluate button against choiceByMarr for the
 * alternatives the window holds.
 */
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "evaluation/ChoiceByMarr.h"
#include "evaluation/EvaluationTexts.h"
#include "evaluation/frmEval.h"
#include "platform/ChartPane.h"
#include "platform/ChartsWindow.h"
#include "platform/FlexGrid.h"
#include "support/CsvReader.h"
#include "support/FileHelpers.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

class EvalCharts : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.show();
        QApplication::setActiveWindow(&w);
        // The tests count on this starting MARR: the rule's label, the bold curve and the exported
        // worths all belong to 10 %.
        type("txtMARR", QStringLiteral("10"));
    }

    void type(const char* name, const QString& text) { test::replace(&w, QString::fromLatin1(name), text); }
    void click(const char* name) { test::click(&w, QString::fromLatin1(name)); }
    // The first flow falls at period 0 and the others one period apart, so six entries make a life
    // of 5.
    void add(const char* name, std::initializer_list<const char*> flows)
    {
        type("txtName", QString::fromLatin1(name));
        // Cleared first, so that the list holds just these flows whatever an earlier entry left in
        // it.
        click("butListClear");
        for (const char* flow : flows) {
            type("txtCashFlow", QString::fromLatin1(flow));
            click("butInsertCashFlow");
        }
        click("butAdd");
    }
    // At 10 % A is the choice. The increment B - A (-500, then 120 five times) earns 6.40 % and A
    // itself 15.24 %, which are the two boundaries the tests look for.
    void addPair()
    {
        add("A", {"-1000", "300", "300", "300", "300", "300"});
        add("B", {"-1500", "420", "420", "420", "420", "420"});
    }
    ChartsWindow& charts()
    {
        w.showCharts();
        ChartsWindow* window = ChartsWindow::of(w);
        EXPECT_NE(window, nullptr);
        // The size it has on a desktop: the offscreen screen is smaller.
        window->resize(960, 560);
        // Resizing and painting go through the event loop; the extra rounds let work queued by an
        // earlier round finish before a test reads the chart.
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        return *window;
    }
    // The suffix of the file name is all that tells the export which format is wanted. The path
    // lies in the fixture's temporary directory, so the file lasts only as long as the test.
    QString exported(ChartsWindow& window, const char* suffix)
    {
        const QString path = dir.filePath(QStringLiteral("chart.") + QString::fromLatin1(suffix));
        // The answer has to be waiting before exportChart runs, since nobody is there to fill in
        // the dialog.
        dialogs.answerSaveFile(path);
        window.exportChart();
        return path;
    }

    // Declared before the window, which is constructed with a reference to it; members are
    // destroyed in reverse order, so the dialogs also outlive the window.
    test::ScriptedDialogs dialogs;
    frmEval w{dialogs};
    QTemporaryDir dir;
};

TEST_F(EvalCharts, TheChartFollowsEveryEditOfTheAlternativesAndTheMarr)
{
    // Opened while there are no alternatives, so that each later check shows an edit reaching a
    // window that is already open.
    ChartsWindow& window = charts();
    EXPECT_EQ(window.pageCount(), 1);
    EXPECT_EQ(window.tabs()->tabText(0), QStringLiteral("Present worth against MARR"));
    EXPECT_EQ(window.pane(0)->data().note, "Add an alternative to see the chart");

    addPair();
    const ChartData& data = window.pane(0)->data();
    ASSERT_EQ(data.series.size(), 2U);
    ASSERT_EQ(data.rules.size(), 1U);
    EXPECT_EQ(data.rules[0].label, "MARR 10.00 %");
    EXPECT_TRUE(data.series[0].bold);
    const auto* grid = window.findChild<FlexGrid*>(QStringLiteral("grdChartTable1"));
    ASSERT_NE(grid, nullptr);
    const std::vector<std::string> lines = {"B for a MARR below 6.40 %", "A for a MARR from 6.40 % to 15.24 %",
                                            "Do nothing for a MARR above 15.24 %"};
    // Row 0 of the grid holds the headings, so line k stands in row k + 1.
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(grid->cellText(static_cast<int>(k) + 1, 0).toStdString(), lines[k]);

    // The MARR as it is typed, before it takes effect.
    type("txtMARR", QStringLiteral("5"));
    EXPECT_EQ(window.pane(0)->data().rules[0].label, "MARR 5.00 %");
    // 5 % lies below the 6.40 % boundary, so the bold curve moves from A to B.
    EXPECT_TRUE(window.pane(0)->data().series[1].bold);
    type("txtMARR", QStringLiteral("5x"));
    EXPECT_EQ(window.pane(0)->data().note, "Enter a valid MARR to mark it on the chart");
    EXPECT_TRUE(window.pane(0)->data().rules.empty());
    type("txtMARR", QStringLiteral("20"));
    EXPECT_TRUE(window.pane(0)->data().note.empty());

    // A third alternative, then its removal, redraw the curves and the choice.
    add("C", {"-800", "350", "350", "350"});
    EXPECT_EQ(window.pane(0)->data().series.size(), 3U);
    // Lives of 5, 5 and 3 periods are compared over their least common multiple, 15.
    EXPECT_EQ(window.pane(0)->data().y.title, "Present worth over 15 periods");
    // The yes is scripted before the click that may ask for it. Row 2 is C, counted from zero.
    dialogs.answerYesNo(true);
    w.findChild<QListWidget*>(QStringLiteral("lstAlternatives"))->setCurrentRow(2);
    click("butRemove");
    EXPECT_EQ(window.pane(0)->data().series.size(), 2U);
    EXPECT_EQ(grid->cellText(1, 0).toStdString(), lines[0]);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(EvalCharts, ExportsThePointsTheTableThePictureAndTheDrawing)
{
    addPair();
    ChartsWindow& window = charts();

    const auto records = test::readCsv(test::bytesIfAny(exported(window, "csv")).toStdString());
    ASSERT_TRUE(records.has_value());
    ASSERT_GT(records->size(), 200U);
    // Each alternative takes two columns, its rates and its worths, so A's worth is field 1 and
    // B's is field 3.
    EXPECT_EQ((*records)[1].mid(0, 4), (QStringList{"A: MARR (%)", "A: Present worth over 5 periods", "B: MARR (%)",
                                                    "B: Present worth over 5 periods"}));
    // The worths at the MARR of 10 %, worked by hand: 137.24 and 92.13.
    bool atMarr = false;
    // The size test skips shorter records, such as the one-field lines of the choice. A point at
    // exactly 10 must be among the curve's points, or atMarr stays false.
    for (const QStringList& record : *records)
        if (record.size() >= 4 && record[0] == QStringLiteral("10")) {
            atMarr = true;
            EXPECT_NEAR(record[1].toDouble(), 137.24, 0.005);
            EXPECT_NEAR(record[3].toDouble(), 92.13, 0.005);
        }
    EXPECT_TRUE(atMarr);
    // The choice by MARR after the points.
    EXPECT_EQ(records->back(), QStringList{QStringLiteral("Do nothing for a MARR above 15.24 %")});

    QImage image;
    ASSERT_TRUE(image.load(exported(window, "png")));
    // The picture has twice the chart's width and height in pixels.
    EXPECT_EQ(image.size(), window.pane(0)->chartSize() * 2);

    const QByteArray svg = test::bytesIfAny(exported(window, "svg"));
    QXmlStreamReader reader(svg);
    QStringList texts;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("text"))
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    // The loop also ends at a parse error, so without this check a malformed drawing would only
    // look like one with fewer texts.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    for (const char* text : {"Present worth against MARR", "MARR 10.00 %", "6.40 %", "15.24 %", "Do nothing"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << " in " << texts.join('|').toStdString();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_TRUE(dialogs.messages().empty());
}

// The window's own Evaluate, at MARRs typed on both sides of every boundary
// and at random ones, chooses what the range holding the MARR says.
TEST_F(EvalCharts, EvaluateInTheWindowAgreesWithTheChoiceByMarr)
{
    addPair();
    add("C", {"-800", "350", "350", "350"});
    // This flow has three rates of return, 10, 20 and 30 %, so its worth changes sign more than
    // once as the MARR rises.
    add("D", {"-1000", "3600", "-4310", "1716"});
    const std::vector<Alternative> held = w.alternatives();
    const ChoiceByMarr choice = choiceByMarr(held);
    ASSERT_GE(choice.ranges.size(), 3U);

    std::vector<double> rates;
    // Starts at 1 because the lower end of the first range is the end of the scale, not a change
    // of choice.
    for (std::size_t k = 1; k < choice.ranges.size(); ++k) {
        // Outside Evaluate's tie with the boundary, even for a flow judged by its worth.
        const double step = std::max(std::fabs(choice.ranges[k].fromPercent), 1.0) * 1e-4;
        rates.push_back(choice.ranges[k].fromPercent - step);
        rates.push_back(choice.ranges[k].fromPercent + step);
    }
    // The fixed seed gives the same rates on every run, so a failure can be repeated.
    std::mt19937 generator(28);
    std::uniform_real_distribution<double> random(-50.0, 80.0);
    for (int k = 0; k < 6; ++k)
        rates.push_back(random(generator));

    auto* result = test::find<QLineEdit>(&w, QStringLiteral("txtResult"));
    for (const double rate : rates) {
        // Both comparisons are strict, so a rate exactly on a boundary would find no range and
        // stop the test.
        const MarrRange* range = nullptr;
        for (const MarrRange& r : choice.ranges)
            if (rate > r.fromPercent && rate < r.toPercent)
                range = &r;
        ASSERT_NE(range, nullptr) << rate;
        // marrText writes a text that reads back as the same double, so the window evaluates the
        // very rate the range was looked up for.
        type("txtMARR", QString::fromStdString(marrText(rate)));
        click("butEval");
        const std::string expected =
            range->chosen ? "Choose Alternative: " + held[*range->chosen].name : std::string(kNoAlternativeEarnsMarr);
        EXPECT_EQ(result->text().toStdString(), expected) << "at a MARR of " << marrText(rate);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
} // namespace tv
