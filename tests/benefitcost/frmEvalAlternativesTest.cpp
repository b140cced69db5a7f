#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "benefitcost/frmEvalAlternatives.h"
#include "platform/FlexGrid.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::ScriptedDialogs;

class BenefitCostWindow : public ::testing::Test {
protected:
    BenefitCostWindow() : window(dialogs)
    {
        window.show();
        name = test::find<QLineEdit>(&window, "txtName");
        benefits = test::find<QLineEdit>(&window, "txtBenefits");
        costs = test::find<QLineEdit>(&window, "txtCosts");
        list = test::find<QListWidget>(&window, "lstAlternatives");
        grid = test::find<FlexGrid>(&window, "theGrid");
    }

    void add(const QString& n, const QString& b, const QString& c)
    {
        test::replace(&window, "txtName", n);
        test::replace(&window, "txtBenefits", b);
        test::replace(&window, "txtCosts", c);
        test::click(&window, "butAdd");
    }

    void results() { test::click(&window, "butResults"); }

    std::vector<QStringList> gridRows() const { return test::gridTable(*grid); }

    ScriptedDialogs dialogs;
    frmEvalAlternatives window;
    QLineEdit* name;
    QLineEdit* benefits;
    QLineEdit* costs;
    QListWidget* list;
    FlexGrid* grid;
};

TEST_F(BenefitCostWindow, LoadsWithHeaderAndOneEmptyRow)
{
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), 2);
    ASSERT_EQ(grid->cols(), 5);
    EXPECT_EQ(grid->cellText(0, 0), QString(40, ' '));
    EXPECT_EQ(grid->cellText(0, 3), "B/C Ratio          ");
    EXPECT_EQ(grid->cellText(0, 4), "Result" + QString(24, ' '));
    EXPECT_EQ(list->count(), 0);
}

TEST_F(BenefitCostWindow, AddEmptiesTheBoxesListsTheNameAndFocusesTheName)
{
    add("A", "150", "100");
    add("B", "210", "150");
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "B");
    EXPECT_TRUE(name->text().isEmpty() && benefits->text().isEmpty() && costs->text().isEmpty());
    EXPECT_EQ(window.focusWidget(), name);
    EXPECT_EQ(grid->rows(), 2) << "adding leaves the grid alone";

    results();
    const std::vector<QStringList> expected{{"A", "150", "100", "1.50", ""},
                                            {"A - Do nothing", "150", "100", "1.50", "Keep A"},
                                            {"B", "210", "150", "1.40", ""},
                                            {"B - A", "60", "50", "1.20", "Keep B"}};
    EXPECT_EQ(gridRows(), expected);
}

TEST_F(BenefitCostWindow, AddRefusesInvalidValuesAndKeepsWhatWasTyped)
{
    struct Typed {
        QString name, benefits, costs;
    };
    const Typed cases[] = {
        {"", "150", "100"}, {"A", "", "100"}, {"A", "150", "abc"}, {"A", "1e400", "100"}, {"A", "150", "1.2.3"}};
    for (const Typed& t : cases) {
        dialogs.clearCalls();
        add(t.name, t.benefits, t.costs);
        ASSERT_EQ(dialogs.calls().size(), 1u) << t.name.toStdString() << t.benefits.toStdString();
        const auto& call = dialogs.calls()[0];
        EXPECT_EQ(call.text, "Please use valid values");
        EXPECT_EQ(call.title, "TIMEVAL");
        EXPECT_EQ(call.icon, MessageIcon::Warning);
        EXPECT_EQ(name->text(), t.name);
        EXPECT_EQ(benefits->text(), t.benefits);
        EXPECT_EQ(costs->text(), t.costs);
    }
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(window.alternatives().empty());
}

TEST_F(BenefitCostWindow, BlankNameIsAcceptedAsTyped)
{
    add("  ", " 1 ", "2");
    ASSERT_EQ(window.alternatives().size(), 1u);
    EXPECT_EQ(window.alternatives()[0].name, "  ");
}

TEST_F(BenefitCostWindow, ResultsWithNothingLeavesTheHeaderRowOnlyAndRerunsCleanly)
{
    results();
    EXPECT_EQ(grid->rows(), 1);
    add("A", "200", "150");
    add("B", "120", "100");
    results();
    results();
    const std::vector<QStringList> expected{{"A", "200", "150", "1.33", ""},
                                            {"A - Do nothing", "200", "150", "1.33", "Keep A"},
                                            {"B", "120", "100", "1.20", ""},
                                            {"B - A", "-80", "-50", "1.60", "Keep A"}};
    EXPECT_EQ(gridRows(), expected);
}

// The baseline is "Do nothing" until an alternative's own ratio is at least 1.
// Hand calculations: A 50/100 = 0.50 and B 60/200 = 0.30 are both below 1;
// B 150/100 = 1.50 is kept; C - B 110/100 = 1.10 > 1.
TEST_F(BenefitCostWindow, ResultsStartFromDoNothingAndTheLastRowNamesTheChoice)
{
    struct Entry {
        QString name, benefits, costs;
    };
    struct Case {
        std::vector<Entry> entries;
        std::vector<QStringList> expected;
    };
    const Case cases[] = {
        {{{"A", "50", "100"}, {"B", "60", "200"}},
         {{"A", "50", "100", "0.50", ""},
          {"A - Do nothing", "50", "100", "0.50", "Do nothing"},
          {"B", "60", "200", "0.30", ""},
          {"B - Do nothing", "60", "200", "0.30", "Do nothing"}}},
        {{{"A", "50", "100"}, {"B", "150", "100"}, {"C", "260", "200"}},
         {{"A", "50", "100", "0.50", ""},
          {"A - Do nothing", "50", "100", "0.50", "Do nothing"},
          {"B", "150", "100", "1.50", ""},
          {"B - Do nothing", "150", "100", "1.50", "Keep B"},
          {"C", "260", "200", "1.30", ""},
          {"C - B", "110", "100", "1.10", "Keep C"}}},
        {{{"A", "150", "100"}}, {{"A", "150", "100", "1.50", ""}, {"A - Do nothing", "150", "100", "1.50", "Keep A"}}},
    };
    for (const Case& c : cases) {
        ScriptedDialogs freshDialogs;
        frmEvalAlternatives fresh(freshDialogs);
        fresh.show();
        for (const Entry& e : c.entries) {
            test::find<QLineEdit>(&fresh, "txtName")->setText(e.name);
            test::find<QLineEdit>(&fresh, "txtBenefits")->setText(e.benefits);
            test::find<QLineEdit>(&fresh, "txtCosts")->setText(e.costs);
            test::click(&fresh, "butAdd");
        }
        EXPECT_EQ(fresh.evaluatedCount(), -1);
        test::click(&fresh, "butResults");
        EXPECT_TRUE(freshDialogs.calls().empty());
        EXPECT_EQ(fresh.evaluatedCount(), static_cast<int>(c.entries.size()));
        EXPECT_EQ(test::gridTable(*test::find<FlexGrid>(&fresh, "theGrid")), c.expected)
            << c.entries.front().name.toStdString() << " first, " << c.entries.size() << " alternatives";
    }
}

TEST_F(BenefitCostWindow, AddingAfterResultsKeepsTheShownEvaluation)
{
    add("A", "50", "100");
    results();
    add("B", "150", "100");
    EXPECT_EQ(window.evaluatedCount(), 1);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->cellText(2, 4), "Do nothing");
    results();
    EXPECT_EQ(window.evaluatedCount(), 2);
    EXPECT_EQ(grid->cellText(grid->rows() - 1, 4), "Keep B");
}

TEST_F(BenefitCostWindow, SaveAndPrintAreRefused)
{
    window.miSave();
    window.miPrint();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, "Save not availble for B/C analysis");
    EXPECT_EQ(dialogs.calls()[1].text, "Printing not availble for B/C analysis");
    for (const auto& call : dialogs.calls()) {
        EXPECT_EQ(call.title, "TIMEVAL");
        EXPECT_EQ(call.icon, MessageIcon::Information);
    }
}

} // namespace
} // namespace tv
