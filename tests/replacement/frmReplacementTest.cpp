/*
 * Drives the replacement analysis window with key presses and clicks, then checks its fields,
 * grid, stored projects, dialogs, files, printouts and exports. Each test gets a fresh window tied
 * to a scripted dialog object: answers are queued first, the window is operated, and the recorded
 * calls are inspected last. Texts are mostly compared whole, so a changed wording or rounding
 * shows up as a failure. A derived fixture adds a temporary directory for saving, opening and
 * printing. One worked example at 10 % recurs throughout, its lowest EUAC being 3905 in year 2.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/FlexGrid.h"
#include "platform/GridExport.h"
#include "platform/QtPrintJob.h"
#include "platform/ReportExport.h"
#include "replacement/frmReplacement.h"
#include "support/CsvReader.h"
#include "support/FileHelpers.h"
#include "support/PdfTools.h"
#include "support/RecordingPrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

namespace tv {
namespace {

using test::bytesIfAny;
using test::ScriptedDialogs;
using test::writeBytes;
using Kind = ScriptedDialogs::Kind;

// Compared whole with the window's message, so it has to match letter for letter. It is expected,
// with the Information icon, for a file with another tag, an empty file and one with a doubled
// byte-order mark; a damaged replacement file gets a Warning with other words.
const QString kNotReplacement = QStringLiteral("Not an TIMEVAL Replacement Analysis Save File");

// The helpers act on the window in w unless they take another one as an argument. They go through
// the same widgets as a user, so entry mode, focus and refresh behave as they would in use; the
// stored projects are read directly only for checking.
class ReplacementWindow : public ::testing::Test {
protected:
    void SetUp() override { w = open(); }

    // Serves SetUp and the tests that need a further window. Every window made here gets the same
    // dialogs object, so calls from two windows land in one record. The caller owns the window.
    std::unique_ptr<frmReplacement> open()
    {
        auto window = std::make_unique<frmReplacement>(dialogs);
        window->resize(736, 472);
        window->show();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so compiles only
        // in functions returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // activateWindow is only a request to the window system. Qt reports no focus widget while
        // none of the application's windows is active, so without an active window the focus
        // checks would compare against null.
        QApplication::setActiveWindow(window.get());
        return window;
    }

    // Finds a widget by its object name. A null window means w, which is itself still null until
    // SetUp has stored what open() returned.
    template <typename T> T* get(const char* name, frmReplacement* window = nullptr)
    {
        return test::find<T>(window ? window : w.get(), name);
    }
    QLineEdit* field(const char* name) { return get<QLineEdit>(name); }
    QString text(const char* name) { return test::text(w.get(), name); }
    FlexGrid* grid(frmReplacement* window = nullptr) { return get<FlexGrid>("gridData", window); }

    void click(const char* name) { test::click(w.get(), name); }
    void type(const char* name, const QString& s) { test::type(w.get(), name, s); }
    void enter(const char* name) { test::pressEnter(w.get(), name); }

    // The answer has to be queued before the click, since the input is asked for and handled while
    // the click runs. This sets a rate only as long as the shown project has no rows; after that
    // the button just shows a message.
    void select(const QString& answer)
    {
        dialogs.answerInput(answer);
        click("butCostOfCapital");
    }
    // Typing in either field switches to the MV/AE entry mode, so no radio button is clicked here.
    // An empty MV or AE counts as 0, which is how year-0 rows are entered with no expenses.
    void addMvAe(const QString& mv, const QString& ae)
    {
        type("txtMV", mv);
        type("txtAE", ae);
        click("butAdd");
    }
    // Typing in the TMC field switches to TMC entry, and Enter adds the row. Such a row has 0 for
    // market value, loss, cost of capital and expenses.
    void addTmc(const QString& tmc)
    {
        type("txtTMC", tmc);
        enter("txtTMC");
    }
    // Clear All, answering its question when the shown project has rows.
    void clearAll()
    {
        // The question comes only when there are rows to lose, so an answer is scripted only then.
        // Tests can therefore call this on a project in either state.
        if (!w->project(w->shownProject()).isEmpty())
            dialogs.answerYesNo(true);
        click("butClearAll");
    }
    // Down and Up move one entry in a list of two, Challenger first and Defender second. Pressing
    // the key at the end of the list changes nothing, so both helpers may be called whichever
    // project is shown.
    void showDefender() { QTest::keyClick(get<QComboBox>("cmbProject"), Qt::Key_Down); }
    void showChallenger() { QTest::keyClick(get<QComboBox>("cmbProject"), Qt::Key_Up); }

    // The Challenger of the worked example: Select 10, then six rows, the
    // first by Enter in the MV field, the others by Add or Enter in AE.
    void enterExample()
    {
        // The rate has to come first, because it can not be changed once the project has a row.
        select(QStringLiteral("10"));
        type("txtMV", QStringLiteral("10000"));
        enter("txtMV");
        addMvAe(QStringLiteral("8000"), QStringLiteral("1000"));
        addMvAe(QStringLiteral("6500"), QStringLiteral("1500"));
        type("txtMV", QStringLiteral("5000"));
        type("txtAE", QStringLiteral("2000"));
        enter("txtAE");
        addMvAe(QStringLiteral("4000"), QStringLiteral("3500"));
        addMvAe(QStringLiteral("3000"), QStringLiteral("5000"));
    }

    // Row 0 of the grid holds the headings, so row 1 is year 0 and row n + 1 is year n.
    QStringList gridRow(int row, frmReplacement* window = nullptr) { return test::gridRow(*grid(window), row); }
    // Gives the data rows only, without the heading: a grid of 7 rows yields 6 texts.
    QStringList gridColumn(int column, frmReplacement* window = nullptr)
    {
        return test::gridColumn(*grid(window), column);
    }

    // Checks the single message since the last clearing and then clears the record, so that
    // several actions in one test can each be followed by this call. Questions such as that of
    // Clear All do not count as messages here.
    void expectOneMessage(const QString& text, const QString& title, MessageIcon icon)
    {
        const auto messages = dialogs.messages();
        // Guards the indexing below. A failed ASSERT leaves only this helper, not the calling
        // test, and then the record is not cleared, so later checks in that test may fail in its
        // wake.
        ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0].text.toStdString());
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].title, title);
        EXPECT_EQ(messages[0].icon, icon);
        dialogs.clearCalls();
    }

    // Declared before w because members are destroyed in reverse order: the window goes first and
    // the dialogs it was given outlive it.
    ScriptedDialogs dialogs;
    std::unique_ptr<frmReplacement> w;
};

// Fixes the starting state that other tests build on: Challenger shown, MV/AE entry chosen, zeros
// in the result fields and a grid with nothing but its heading row.
TEST_F(ReplacementWindow, NewWindowShowsAnEmptyChallenger)
{
    EXPECT_EQ(get<QComboBox>("cmbProject")->currentText(), QStringLiteral("Challenger"));
    EXPECT_EQ(get<QComboBox>("cmbProject")->count(), 2);
    EXPECT_EQ(get<QComboBox>("cmbProject")->itemText(1), QStringLiteral("Defender"));
    EXPECT_FALSE(get<QComboBox>("cmbProject")->isEditable());
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("0"));
    EXPECT_EQ(text("txtEOY"), QStringLiteral("0"));
    EXPECT_EQ(text("txtESL"), QStringLiteral("0"));
    EXPECT_EQ(text("txtMinEUAC"), QStringLiteral("0"));
    EXPECT_TRUE(get<QRadioButton>("rdoMVAE")->isChecked());
    EXPECT_FALSE(get<QRadioButton>("rdoTMC")->isChecked());
    EXPECT_EQ(grid()->rows(), 1);
    // The padding blanks are part of the comparison. The CSV export writes the same heads without
    // them.
    EXPECT_EQ(grid()->formatString(),
              QStringLiteral("End of Year (EOY)|Market Value (MV)|Loss in MV       |Cost of Capital  |"
                             "Annual Expenses  |TMC              |EUAC             "));
    EXPECT_TRUE(dialogs.calls().empty());

    // Captions are compared exactly, including the blank at the end of the year caption.
    const std::vector<std::pair<const char*, const char*>> captions = {{"Label4", "Cost of Capital:"},
                                                                       {"Label5", "%"},
                                                                       {"Label1", "End of Year (EOY): "},
                                                                       {"Label2", "Market Value (MV) at EOY:"},
                                                                       {"Label3", "Annual Expenses:"},
                                                                       {"Label16", "Total Marginal Costs (TMC)"},
                                                                       {"Label13", "Economic Service Life (ESL):"},
                                                                       {"Label14", "years"},
                                                                       {"Label15", "Minimum EUAC:"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(get<QLabel>(name)->text(), QString::fromLatin1(caption)) << name;
    const std::vector<std::pair<const char*, const char*>> buttons = {{"butCostOfCapital", "Select"},
                                                                      {"butAdd", "Add"},
                                                                      {"butRemoveLast", "Remove Last"},
                                                                      {"butClearAll", "Clear All"},
                                                                      {"butResult", "Result"}};
    for (const auto& [name, caption] : buttons) {
        EXPECT_EQ(get<QPushButton>(name)->text(), QString::fromLatin1(caption)) << name;
        // The accessible name has to equal the caption, so that a screen reader announces the
        // button as it is labelled.
        EXPECT_EQ(get<QPushButton>(name)->accessibleName(), QString::fromLatin1(caption)) << name;
    }
    EXPECT_EQ(get<QGroupBox>("Frame2")->title(), QStringLiteral("Enter MV / AE"));
    EXPECT_EQ(get<QGroupBox>("Frame1")->title(), QStringLiteral("Enter TMC"));
    EXPECT_EQ(field("txtMV")->accessibleName(), QStringLiteral("Market Value (MV) at EOY"));
    // The rate is changed through Select, which checks the answer, and not by typing into this
    // field.
    EXPECT_TRUE(field("txtCostOfCapital")->isReadOnly());
    EXPECT_EQ(get<QCheckBox>("chkAfterTax")->text(), QStringLiteral("After Tax Analysis"));
    EXPECT_FALSE(get<QCheckBox>("chkAfterTax")->isVisible());
    EXPECT_FALSE(field("txtTaxRate")->isVisible());
    // A child of a window that is not shown also reports itself as not visible. This check proves
    // the window is up, so the two before it really mean that the tax controls are hidden.
    EXPECT_TRUE(field("txtMV")->isVisible());
}

// Enters the example step by step instead of through enterExample(), because the state after the
// first row is checked as well: the cleared field, the advanced year and the focus.
TEST_F(ReplacementWindow, WorkedExampleByKeysAndClicks)
{
    select(QStringLiteral("10"));
    // ASSERT, since the lines below index the first call.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Input);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Enter Cost of Capital"));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Input"));
    EXPECT_EQ(dialogs.calls()[0].defaultAnswer, QStringLiteral("0"));
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("10"));
    dialogs.clearCalls();

    // Enter in the MV field adds at once, with an empty AE as 0.
    type("txtMV", QStringLiteral("10000"));
    enter("txtMV");
    // Year 0 only records the starting market value. There is no earlier value to lose from or to
    // charge capital on, so every other amount is 0 and there is no EUAC yet.
    EXPECT_EQ(gridRow(1), QStringList({"0", "10000", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(text("txtEOY"), QStringLiteral("1"));
    EXPECT_EQ(text("txtMV"), QString());
    // The focus is back in MV, so the next row can be typed without touching the mouse.
    EXPECT_EQ(QApplication::focusWidget(), field("txtMV"));

    addMvAe(QStringLiteral("8000"), QStringLiteral("1000"));
    addMvAe(QStringLiteral("6500"), QStringLiteral("1500"));
    type("txtMV", QStringLiteral("5000"));
    type("txtAE", QStringLiteral("2000"));
    enter("txtAE");
    addMvAe(QStringLiteral("4000"), QStringLiteral("3500"));
    addMvAe(QStringLiteral("3000"), QStringLiteral("5000"));

    EXPECT_EQ(grid()->rows(), 7);
    EXPECT_EQ(gridColumn(0), QStringList({"0", "1", "2", "3", "4", "5"}));
    // The loss is the previous market value less the new one: 10000 - 8000 = 2000 in year 1, 8000
    // - 6500 = 1500 in year 2.
    EXPECT_EQ(gridColumn(2), QStringList({"0", "2000", "1500", "1500", "1000", "1000"}));
    // The cost of capital is the rate times the market value at the start of the year, thus of the
    // row before: 10 % of 10000 is 1000 in year 1 and 10 % of 8000 is 800 in year 2.
    EXPECT_EQ(gridColumn(3), QStringList({"0", "1000", "800", "650", "500", "400"}));
    // The sum of loss, cost of capital and annual expenses. Year 3 gives 1500 + 650 + 2000 = 4150.
    EXPECT_EQ(gridColumn(5), QStringList({"0", "4000", "3800", "4150", "5000", "6400"}));
    // The TMCs up to a year are discounted to year 0 and spread evenly over the years. For year 2,
    // 4000 / 1.1 + 3800 / 1.21 = 6776.86, and times 0.57619, the factor for two years at 10 %,
    // that is 3904.76, shown as 3905.
    EXPECT_EQ(gridColumn(6), QStringList({"0", "4000", "3905", "3979", "4199", "4559"}));
    EXPECT_EQ(text("txtESL"), QStringLiteral("2"));
    EXPECT_EQ(text("txtMinEUAC"), QStringLiteral("3905"));
    // The field holds the year the next row will get, which equals the number of rows entered so
    // far.
    EXPECT_EQ(text("txtEOY"), QStringLiteral("6"));
    EXPECT_TRUE(dialogs.calls().empty());

    // The rate is fixed while rows exist.
    click("butCostOfCapital");
    // The button was clicked without a scripted answer, because with rows present a message takes
    // the place of the input.
    expectOneMessage(QStringLiteral("Can not modify Cost of Capital, since grid values already exist"), kAppTitle,
                     MessageIcon::Information);
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("10"));
}

// The Challenger is tested first, so with both projects empty only it is named. One Challenger row
// is enough to move on to the Defender's message, since emptiness is looked at before the lack of
// a year 1.
TEST_F(ReplacementWindow, ResultRefusesEmptyProjects)
{
    click("butResult");
    expectOneMessage(QStringLiteral("Please enter values for Challenger to determine EUAC"), kAppTitle,
                     MessageIcon::None);
    addMvAe(QStringLiteral("100"), QString());
    click("butResult");
    expectOneMessage(QStringLiteral("Please enter values for Defender to determine EUAC"), kAppTitle,
                     MessageIcon::None);
}

// Holds the Challenger at 3905 and gives the Defender a higher, a lower and an equal minimum.
TEST_F(ReplacementWindow, ResultGivesTheThreeDecisions)
{
    enterExample();
    showDefender();
    EXPECT_EQ(text("txtEOY"), QStringLiteral("0"));
    EXPECT_EQ(grid()->rows(), 1);
    // The Defender has its own rate, still 0 here. With a single year the rate cancels out anyway:
    // the EUAC of year 1 equals its TMC, so each case can type the minimum it wants.
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("0"));

    struct Case {
        const char* defenderYear1Tmc;
        QString text;
        QString title;
    };
    // The equal case shows that whole amounts are compared: the Challenger's figure is 3904.76
    // before rounding, yet a Defender at 3905 counts as equal. That message also carries the
    // application title in place of "Results".
    const std::vector<Case> cases = {
        {"4200",
         QStringLiteral("EUAC Challenger < EUAC Defender\r\n3905 < 4200\r\n Replace Defender with Challenger now"),
         QStringLiteral("Results")},
        {"3000", QStringLiteral("Keep Defender for at least one year"), QStringLiteral("Results")},
        {"3905", QStringLiteral("Defender Minimum EUAC equals Challenger EUAC.  Replace or Keep Defender"), kAppTitle},
    };
    for (const Case& c : cases) {
        // The same window serves all cases, so the rows of the case before have to go. In the
        // first pass the Defender has none and no question is asked.
        clearAll();
        addTmc(QStringLiteral("0"));
        addTmc(QString::fromLatin1(c.defenderYear1Tmc));
        EXPECT_EQ(text("txtMinEUAC"), QString::fromLatin1(c.defenderYear1Tmc));
        // Left in the field on purpose. That it is gone after Result shows the refresh took place.
        type("txtAE", QStringLiteral("7"));
        click("butResult");
        expectOneMessage(c.text, c.title, MessageIcon::Information);
        // The shown project is refreshed: still the Defender, MV and AE empty.
        EXPECT_EQ(get<QComboBox>("cmbProject")->currentIndex(), frmReplacement::kDefender);
        EXPECT_EQ(text("txtAE"), QString());
        EXPECT_EQ(grid()->rows(), 3);
    }
}

// A project with only its year-0 row has no EUAC and so no minimum: Result
// names the project that needs at least year 1 (it used to compare against 0).
TEST_F(ReplacementWindow, ResultNeedsYearOneInBothProjects)
{
    // The TMCs are added in order from year 0, so a list of one leaves a project without a year 1,
    // and an empty list leaves it without rows.
    struct Case {
        std::vector<const char*> challengerTmcs;
        std::vector<const char*> defenderTmcs;
        QString message;
    };
    const std::vector<Case> cases = {
        // The example: a Challenger of year 0 alone beside a Defender
        // with EUAC 10 once said "0 < 10 Replace Defender with Challenger now".
        {{"500"},
         {"0", "10"},
         QStringLiteral("Please enter values for Challenger up to at least year 1 to determine EUAC")},
        {{"0", "10"},
         {"500"},
         QStringLiteral("Please enter values for Defender up to at least year 1 to determine EUAC")},
        // An empty project is named first, as before.
        {{"500"}, {}, QStringLiteral("Please enter values for Defender to determine EUAC")},
        {{}, {"500"}, QStringLiteral("Please enter values for Challenger to determine EUAC")},
        {{"0", "10"}, {}, QStringLiteral("Please enter values for Defender to determine EUAC")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Both projects are cleared in every pass, as they keep their rows from the case before.
        // The Defender ends up shown, whichever project the message is to name.
        showChallenger();
        clearAll();
        for (const char* tmc : c.challengerTmcs)
            addTmc(QString::fromLatin1(tmc));
        showDefender();
        clearAll();
        for (const char* tmc : c.defenderTmcs)
            addTmc(QString::fromLatin1(tmc));
        // Drops the Clear All questions, so the record starts empty at Result.
        dialogs.clearCalls();
        click("butResult");
        expectOneMessage(c.message, kAppTitle, MessageIcon::None);
    }
}

// The entry mode follows the field being used, by typing or by focus alone, and Add then reads
// only the fields of that mode.
TEST_F(ReplacementWindow, TypingChoosesTheEntryMode)
{
    select(QStringLiteral("10"));
    addMvAe(QStringLiteral("1000"), QString());
    type("txtTMC", QStringLiteral("250"));
    EXPECT_TRUE(get<QRadioButton>("rdoTMC")->isChecked());
    EXPECT_FALSE(get<QRadioButton>("rdoMVAE")->isChecked());
    click("butAdd");
    // In year 1 the EUAC is the TMC itself, 250, whatever the rate. The amounts a TMC row does not
    // know are 0.
    EXPECT_EQ(gridRow(2), QStringList({"1", "0", "0", "0", "0", "250", "250"}));
    EXPECT_EQ(text("txtTMC"), QString());
    // The focus stays with the field of the current mode, ready for the next TMC.
    EXPECT_EQ(QApplication::focusWidget(), field("txtTMC"));

    type("txtAE", QStringLiteral("5"));
    EXPECT_TRUE(get<QRadioButton>("rdoMVAE")->isChecked());
    // Focus alone switches too.
    field("txtAE")->setFocus();
    field("txtTMC")->setFocus();
    EXPECT_TRUE(get<QRadioButton>("rdoTMC")->isChecked());
    field("txtMV")->setFocus();
    EXPECT_TRUE(get<QRadioButton>("rdoMVAE")->isChecked());
    // A row after a TMC row starts from a market value of 0.
    type("txtMV", QStringLiteral("100"));
    enter("txtMV");
    // The 5 is the expense typed further up and still in its field. The loss is 0 - 100 = -100,
    // the capital charge 10 % of 0, so the TMC is -100 + 0 + 5 = -95. The EUAC is (250 / 1.1 - 95
    // / 1.21) * 0.57619 = 85.71, shown as 86.
    EXPECT_EQ(gridRow(3), QStringList({"2", "100", "-100", "0", "5", "-95", "86"}));
}

// Each project keeps its own rate, rows and results, and a switch shows those of the project
// chosen. Text not yet added belongs to the window: MV and AE are emptied by the switch, the TMC
// field is left as it is.
TEST_F(ReplacementWindow, SwitchingProjectsShowsEachOnesOwnData)
{
    enterExample();
    showDefender();
    select(QStringLiteral("5.5"));
    addTmc(QStringLiteral("100"));
    type("txtMV", QStringLiteral("1"));
    type("txtAE", QStringLiteral("2"));
    type("txtTMC", QStringLiteral("3"));
    showChallenger();
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("10"));
    EXPECT_EQ(text("txtEOY"), QStringLiteral("6"));
    EXPECT_EQ(text("txtESL"), QStringLiteral("2"));
    EXPECT_EQ(grid()->rows(), 7);
    EXPECT_EQ(text("txtMV"), QString());
    EXPECT_EQ(text("txtAE"), QString());
    EXPECT_EQ(text("txtTMC"), QStringLiteral("3"));
    showDefender();
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("5.5"));
    EXPECT_EQ(text("txtEOY"), QStringLiteral("1"));
    // A TMC may be given for year 0 as well; it is stored, but the EUAC stays 0 because it starts
    // with year 1.
    EXPECT_EQ(gridRow(1), QStringList({"0", "0", "0", "0", "0", "100", "0"}));
    // The field shows per cent, the project stores a fraction. The comparison is exact, so
    // converting 5.5 has to give the very double of the literal 0.055.
    EXPECT_EQ(w->project(frmReplacement::kDefender).costOfCapital, 0.055);
}

TEST_F(ReplacementWindow, RemoveLastAndClearAll)
{
    select(QStringLiteral("10"));
    addMvAe(QStringLiteral("10000"), QString());
    addMvAe(QStringLiteral("8000"), QStringLiteral("1000"));
    addMvAe(QStringLiteral("6500"), QStringLiteral("1500"));
    type("txtAE", QStringLiteral("9"));
    click("butRemoveLast");
    EXPECT_EQ(text("txtEOY"), QStringLiteral("2"));
    EXPECT_EQ(grid()->rows(), 3);
    // Removing a row refreshes the entry fields as a switch of project does, while the rate stays.
    EXPECT_EQ(text("txtAE"), QString());
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("10"));
    // Recomputed for the rows that are left: EUACs 4000 in year 1 only.
    EXPECT_EQ(text("txtESL"), QStringLiteral("1"));
    EXPECT_EQ(text("txtMinEUAC"), QStringLiteral("4000"));

    addMvAe(QStringLiteral("7000"), QStringLiteral("100"));
    // The new row follows year 1, not the removed row: 8000 - 7000 = 1000 lost, 10 % of 8000 =
    // 800, plus 100 gives 1900. The EUAC is (4000 / 1.1 + 1900 / 1.21) * 0.57619 = 3000, so the
    // minimum moves to year 2.
    EXPECT_EQ(gridRow(3), QStringList({"2", "7000", "1000", "800", "100", "1900", "3000"}));
    EXPECT_EQ(text("txtMinEUAC"), QStringLiteral("3000"));

    // Fills both kinds of entry to tell them apart after Clear All: MV is emptied, TMC keeps its
    // 42.
    type("txtTMC", QStringLiteral("42"));
    type("txtMV", QStringLiteral("1"));
    clearAll();
    EXPECT_EQ(text("txtEOY"), QStringLiteral("0"));
    EXPECT_EQ(text("txtCostOfCapital"), QString());
    EXPECT_EQ(text("txtMV"), QString());
    EXPECT_EQ(text("txtTMC"), QStringLiteral("42"));
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(text("txtESL"), QStringLiteral("0")); // as a new window shows
    EXPECT_EQ(text("txtMinEUAC"), QStringLiteral("0"));
    // The field is empty, yet the project still holds the earlier rate. The stored value changes
    // only with the next row, which takes the rate from the field, or with a new Select.
    EXPECT_EQ(w->project(frmReplacement::kChallenger).costOfCapital, 0.1);

    // Without Select the empty field stores a rate of 0.
    addMvAe(QStringLiteral("1000"), QString());
    addMvAe(QStringLiteral("900"), QString());
    EXPECT_EQ(w->project(frmReplacement::kChallenger).costOfCapital, 0.0);
    EXPECT_EQ(gridRow(2), QStringList({"1", "900", "100", "0", "0", "100", "100"}));
    EXPECT_EQ(text("txtESL"), QStringLiteral("1"));
    EXPECT_EQ(dialogs.calls().size(), 2u); // the one Select and the Clear All question

    // Nothing left to remove: a message, the header stays.
    clearAll();
    // Drops the earlier Select and Clear All calls, so just the message of Remove Last remains.
    dialogs.clearCalls();
    click("butRemoveLast");
    expectOneMessage(QStringLiteral("There is no row to remove"), kAppTitle, MessageIcon::Information);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(grid()->cellText(0, 0), QStringLiteral("End of Year (EOY)"));
}

// An entry that can not be read or is out of range leaves the project, the grid and the typed text
// untouched, so the user can correct it in place. Text that is no number is told apart from a
// number that is too large.
TEST_F(ReplacementWindow, RefusedEntriesChangeNothing)
{
    // A 1 and 32766 zeros, thus 32767 digits. The string has to live as long as the cases, which
    // hold only a pointer to its characters.
    const std::string hugeAmount = "1" + std::string(32766, '0');
    const QString tmcOutOfRange = QStringLiteral("Please enter a number in range for the Total Marginal Costs (TMC): "
                                                 "an amount must lie between -922337203685477 and 922337203685477");
    // The texts go into the three fields as they are; tmcMode decides which of them Add reads. The
    // name is there to identify a failing case.
    struct Case {
        const char* name;
        bool tmcMode;
        const char* mv;
        const char* ae;
        const char* tmc;
        QString message;
        MessageIcon icon;
    };
    const std::vector<Case> cases = {
        {"MV text", false, "abc", "", "", QStringLiteral("Please enter a number for the Market Value (MV)"),
         MessageIcon::Information},
        {"MV with thousands separator", false, "1,000", "", "",
         QStringLiteral("Please enter a number for the Market Value (MV)"), MessageIcon::Information},
        {"AE text", false, "100", "1.2.3", "", QStringLiteral("Please enter a number for the Annual Expenses"),
         MessageIcon::Information},
        {"empty TMC", true, "", "", "", QStringLiteral("Please enter a number for the Total Marginal Costs (TMC)"),
         MessageIcon::Information},
        {"TMC beyond Money", true, "", "", "1e16", tmcOutOfRange, MessageIcon::Information},
        {"TMC far beyond Money", true, "", "", "1e400", tmcOutOfRange, MessageIcon::Information},
        {"MV of 32,767 digits", false, hugeAmount.c_str(), "", "",
         QStringLiteral("Please enter a number in range for the Market Value (MV): an amount must lie between "
                        "-922337203685477 and 922337203685477"),
         MessageIcon::Information},
        {"AE below Money", false, "100", "-1e309", "",
         QStringLiteral("Please enter a number in range for the Annual Expenses: an amount must lie between "
                        "-922337203685477 and 922337203685477"),
         MessageIcon::Information},
        {"AE not a number before range", false, "100", "1e400x", "",
         QStringLiteral("Please enter a number for the Annual Expenses"), MessageIcon::Information},
    };
    // One row at 10 % is the state each refusal has to preserve: one stored row, two grid rows
    // with the heading, next year 1.
    select(QStringLiteral("10"));
    addMvAe(QStringLiteral("5000"), QString());
    dialogs.clearCalls();
    for (const Case& c : cases) {
        if (c.tmcMode)
            get<QRadioButton>("rdoTMC")->click();
        else
            get<QRadioButton>("rdoMVAE")->click();
        // The fields are set directly after the mode was clicked, and the mode has to hold: a case
        // in MV/AE mode expects its own message even though the TMC field is set last.
        field("txtMV")->setText(QString::fromLatin1(c.mv));
        field("txtAE")->setText(QString::fromLatin1(c.ae));
        field("txtTMC")->setText(QString::fromLatin1(c.tmc));
        click("butAdd");
        expectOneMessage(c.message, kAppTitle, c.icon);
        EXPECT_EQ(w->project(frmReplacement::kChallenger).count, 1) << c.name;
        EXPECT_EQ(grid()->rows(), 2) << c.name;
        EXPECT_EQ(text("txtEOY"), QStringLiteral("1")) << c.name;
        EXPECT_EQ(text("txtMV"), QString::fromLatin1(c.mv)) << c.name;
        EXPECT_EQ(text("txtTMC"), QString::fromLatin1(c.tmc)) << c.name;
        EXPECT_EQ(w->project(frmReplacement::kChallenger).costOfCapital, 0.1) << c.name;
    }
    // Blanks only stand for an empty MV or AE, which is 0.
    get<QRadioButton>("rdoMVAE")->click();
    field("txtMV")->setText(QStringLiteral("  "));
    field("txtAE")->setText(QStringLiteral(" 1e3 "));
    click("butAdd");
    EXPECT_TRUE(dialogs.calls().empty());
    // Blanks around a number are accepted and 1e3 reads as 1000. An MV of 0 after 5000 means a
    // loss of 5000 and a charge of 500, so the TMC is 5000 + 500 + 1000 = 6500.
    EXPECT_EQ(gridRow(2), QStringList({"1", "0", "5000", "500", "1000", "6500", "6500"}));
}

// Here the input itself is valid but the result can not be computed. The row has to be dropped as
// a whole, with the count, the grid and the typed text as before.
TEST_F(ReplacementWindow, FailedComputationsLeaveTheProjectAsItWas)
{
    select(QStringLiteral("-100"));
    addMvAe(QStringLiteral("1000"), QString());
    // At -100 % the discount factor 1 + rate is 0. Year 0 is not discounted, so this row is
    // accepted and the trouble starts only with year 1.
    EXPECT_EQ(gridRow(1), QStringList({"0", "1000", "0", "0", "0", "0", "0"}));
    type("txtMV", QStringLiteral("500"));
    enter("txtMV");
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, kAppTitle);
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The calculation could not be completed")));
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("does not exist at this cost of capital")))
        << messages[0].text.toStdString();
    // No infinite value may reach the text the user reads.
    EXPECT_FALSE(messages[0].text.contains(QStringLiteral("inf")));
    dialogs.clearCalls();
    EXPECT_EQ(w->project(frmReplacement::kChallenger).count, 1);
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(text("txtMV"), QStringLiteral("500"));
    EXPECT_EQ(text("txtEOY"), QStringLiteral("1"));

    // An amount past the Money range is refused the same way.
    clearAll();
    select(QStringLiteral("0"));
    addMvAe(QStringLiteral("900000000000000"), QString());
    addMvAe(QStringLiteral("-900000000000000"), QString());
    // Each market value is within the Money range, but the loss of year 1 is 900000000000000 +
    // 900000000000000, beyond the limit of 922337203685477.
    expectOneMessage(QStringLiteral("The calculation could not be completed: Amount out of range."), kAppTitle,
                     MessageIcon::Warning);
    EXPECT_EQ(w->project(frmReplacement::kChallenger).count, 1);
    EXPECT_EQ(text("txtMV"), QStringLiteral("-900000000000000"));
}

// The economic service life is the year of the lowest EUAC over all years
// (the earliest on a tie), and it follows every Add, Remove Last and Clear All.
TEST_F(ReplacementWindow, ServiceLifeFollowsTheLowestEuacThroughEveryChange)
{
    enum class Step {
        AddTmc,
        RemoveLast,
        ClearAll
    };
    // The steps run one after another on the same project, so each expectation depends on all
    // steps before it; a step put in or taken out shifts those that follow.
    struct Case {
        Step step;
        const char* tmc;
        const char* esl;
        const char* minimum;
    };
    // At 0 % the EUAC of year n is the plain average of the TMCs of years 1 to n.
    const std::vector<Case> cases = {
        {Step::AddTmc, "0", "0", "0"}, // year 0: no EUAC yet
        {Step::AddTmc, "100", "1", "100"}, // 100 / 1 = 100
        {Step::AddTmc, "140", "1", "100"}, // (100 + 140) / 2 = 120
        // The example: (100 + 140 - 90) / 3 = 50, so EUACs 100, 120, 50
        // give year 3 with minimum 50 (the search used to stop at the rise).
        {Step::AddTmc, "-90", "3", "50"},
        {Step::AddTmc, "150", "3", "50"}, // (150 + 150) / 4 = 75
        {Step::RemoveLast, nullptr, "3", "50"},
        {Step::RemoveLast, nullptr, "1", "100"}, // 100, 120 left
        {Step::AddTmc, "20", "3", "87"}, // (100 + 140 + 20) / 3 = 86.67, whole units 87
        {Step::RemoveLast, nullptr, "1", "100"},
        {Step::RemoveLast, nullptr, "1", "100"},
        {Step::RemoveLast, nullptr, "0", "0"}, // year 0 alone
        {Step::AddTmc, "5", "1", "5"},
        {Step::ClearAll, nullptr, "0", "0"},
    };
    // A rate of 0 makes the EUACs plain averages that can be checked by hand.
    select(QStringLiteral("0"));
    for (const Case& c : cases) {
        switch (c.step) {
        case Step::AddTmc:
            addTmc(QString::fromLatin1(c.tmc));
            break;
        case Step::RemoveLast:
            click("butRemoveLast");
            break;
        case Step::ClearAll:
            clearAll();
            break;
        }
        const ReplacementProject& p = w->project(frmReplacement::kChallenger);
        // The row count tells a failing step from its neighbours, as the steps have no names.
        SCOPED_TRACE(p.count);
        EXPECT_EQ(text("txtESL"), QString::fromLatin1(c.esl));
        EXPECT_EQ(text("txtMinEUAC"), QString::fromLatin1(c.minimum));
        // Besides the fixed numbers, the fields are checked against what the project itself
        // computes, so a display left over from an earlier step is noticed.
        const EconomicServiceLife esl = p.economicServiceLife();
        EXPECT_EQ(text("txtESL"), QString::number(esl.year));
        EXPECT_EQ(text("txtMinEUAC"), QString::fromStdString(esl.minimumEuac.toString()));
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// Select answered with text that is no number says so and keeps the earlier
// rate, as does a cancelled Select ("ten percent" used to become 0 % and
// could not be corrected once a row existed).
TEST_F(ReplacementWindow, SelectKeepsTheRateUnlessAnsweredWithANumber)
{
    struct Case {
        const char* answer; // "" = cancelled
        const char* shown; // the field afterwards
        const char* told; // the message, or none
    };
    const char* const notNumber = "Please enter a number for the Cost of Capital";
    // The cases share one window and the accepted rate carries over: 10 until 12.5 is taken, then
    // 7. The field shows an accepted answer as it was typed, so the blanks around the 7 remain.
    const std::vector<Case> cases = {
        {"ten percent", "10", notNumber}, // the example
        {"", "10", nullptr},
        {"10%", "10", notNumber},
        {"1.2.3", "10", notNumber},
        {"12.5", "12.5", nullptr},
        {" 7 ", " 7 ", nullptr},
        {"abc", " 7 ", notNumber},
        {"1e400", " 7 ", "Please enter a number in range for the Cost of Capital"},
    };
    select(QStringLiteral("10"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Removes the calls of the case before, so the message checks see this Select alone.
        dialogs.clearCalls();
        select(QString::fromLatin1(c.answer));
        EXPECT_EQ(text("txtCostOfCapital"), QString::fromLatin1(c.shown));
        if (c.told != nullptr)
            expectOneMessage(QString::fromLatin1(c.told), kAppTitle, MessageIcon::Information);
        else
            EXPECT_TRUE(dialogs.messages().empty());
    }
    // The rate kept is the one the next row is computed at.
    select(QStringLiteral("10"));
    select(QStringLiteral("ten percent"));
    dialogs.clearCalls();
    addMvAe(QStringLiteral("10000"), QString());
    addMvAe(QStringLiteral("8000"), QStringLiteral("1000"));
    EXPECT_EQ(w->project(frmReplacement::kChallenger).costOfCapital, 0.1);
    // The charge of 1000 is 10 % of 10000 and shows that the refused answer changed neither the
    // field nor the rate used for the row. With the loss of 2000 and expenses of 1000 the TMC is
    // 4000.
    EXPECT_EQ(gridRow(2), QStringList({"1", "8000", "2000", "1000", "1000", "4000", "4000"}));
}

// Clear All asks before it drops the shown project's rows, No being the
// default; a project without rows is cleared unasked.
TEST_F(ReplacementWindow, ClearAllAsksBeforeDroppingRows)
{
    // One pass per combination of project, row count and answer. The question names the project
    // and the number of rows, with its own wording for a single row.
    struct Case {
        bool defender;
        int rows;
        std::optional<bool> answer; // none: no question expected
        QString question;
    };
    const std::vector<Case> cases = {
        {false, 9, true, QStringLiteral("Clear all 9 rows of Challenger?")}, // the 9 rows
        {false, 9, false, QStringLiteral("Clear all 9 rows of Challenger?")},
        {true, 1, true, QStringLiteral("Clear the 1 row of Defender?")},
        {true, 0, std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        if (c.defender)
            showDefender();
        else
            showChallenger();
        // Select is refused while rows exist, so a case that follows one keeping its rows in the
        // same project has to start by clearing them.
        while (!w->project(w->shownProject()).isEmpty())
            clearAll();
        select(QStringLiteral("10"));
        for (int k = 0; k < c.rows; ++k)
            addTmc(QString::number(1000 + 100 * k));
        // Taken before the click to compare afterwards when the answer is No. Without rows this is
        // the heading, which is then not compared.
        const QStringList lastRow = gridRow(c.rows);
        dialogs.clearCalls();
        if (c.answer)
            dialogs.answerYesNo(*c.answer);
        // Clicked directly and not through clearAll(), which would script its own Yes and hide the
        // answer under test.
        click("butClearAll");

        const ReplacementProject& p = w->project(w->shownProject());
        if (c.answer) {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls()[0].kind, Kind::YesNo);
            EXPECT_EQ(dialogs.calls()[0].text, c.question);
            EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Clear All"));
            EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::None);
            EXPECT_EQ(dialogs.calls()[0].byDefault, DefaultAnswer::No);
        } else {
            EXPECT_TRUE(dialogs.calls().empty());
        }
        // Without a question the project is cleared, so a missing answer counts as Yes here.
        if (c.answer.value_or(true)) {
            EXPECT_EQ(p.count, 0);
            EXPECT_EQ(grid()->rows(), 1);
            EXPECT_EQ(text("txtEOY"), QStringLiteral("0"));
            EXPECT_EQ(text("txtCostOfCapital"), QString());
        } else {
            EXPECT_EQ(p.count, c.rows);
            EXPECT_EQ(grid()->rows(), c.rows + 1);
            EXPECT_EQ(gridRow(c.rows), lastRow);
            EXPECT_EQ(text("txtEOY"), QString::number(c.rows));
            EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("10"));
        }
    }
}

// A project holds 33 rows, the years 0 to 32. One more is refused with a message, the stored rows
// stay and the typed TMC remains in its field.
TEST_F(ReplacementWindow, ThirtyFourthRowIsRefused)
{
    for (int k = 0; k < 33; ++k)
        addTmc(QStringLiteral("1000"));
    EXPECT_EQ(text("txtEOY"), QStringLiteral("33"));
    // The heading and 33 data rows, so the last year, 32, stands in grid row 33.
    EXPECT_EQ(grid()->rows(), 34);
    EXPECT_EQ(grid()->cellText(33, 0), QStringLiteral("32"));
    addTmc(QStringLiteral("7"));
    expectOneMessage(QStringLiteral("No more rows can be added: a project holds the years 0 to 32 only"), kAppTitle,
                     MessageIcon::Information);
    EXPECT_EQ(grid()->rows(), 34);
    EXPECT_EQ(w->project(frmReplacement::kChallenger).count, 33);
    EXPECT_EQ(text("txtTMC"), QStringLiteral("7"));
}

// Adds a temporary directory of its own to each test; it is deleted together with the fixture, so
// files of one test can not be seen by another.
class ReplacementFiles : public ReplacementWindow {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// The smallest file: the tag line, then for each project its section line, the after-tax flag, the
// rate and the tax rate, which makes 1 + 2 * 4 = 9 lines. A number that is not negative has a
// blank on both sides, and lines end in CR LF.
const QByteArray kEmptyFile =
    "[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0 \r\n 0 \r\n[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n";
// After the four lines of a project follow five per row, in the order annual expenses, EUAC, loss,
// market value, TMC. Year 2 reads 1500, 3905, 1500, 6500, 3800. The cost of capital is not stored.
// Three rows give 9 + 15 = 24 lines. Tests alter copies of these bytes, and the line numbers in
// their messages count from the tag line as 1.
const QByteArray kExampleFile = "[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0.1 \r\n 0 \r\n"
                                " 0 \r\n 0 \r\n 0 \r\n 10000 \r\n 0 \r\n"
                                " 1000 \r\n 4000 \r\n 2000 \r\n 8000 \r\n 4000 \r\n"
                                " 1500 \r\n 3905 \r\n 1500 \r\n 6500 \r\n 3800 \r\n"
                                "[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n";

TEST_F(ReplacementFiles, SavesANewWindowAsNineLines)
{
    dialogs.answerSaveFile(path("new.tvm"));
    w->miSave();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs.calls()[0].filter, QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*"));
    EXPECT_EQ(dialogs.calls()[0].proposedName, QStringLiteral("replacement.tvm"));
    // The whole file is compared, so blanks and line ends are fixed along with the numbers.
    EXPECT_EQ(bytesIfAny(path("new.tvm")), kEmptyFile);
}

TEST_F(ReplacementFiles, SavesTheExampleAsTwentyFourLines)
{
    select(QStringLiteral("10"));
    addMvAe(QStringLiteral("10000"), QString());
    addMvAe(QStringLiteral("8000"), QStringLiteral("1000"));
    addMvAe(QStringLiteral("6500"), QStringLiteral("1500"));
    // Text that was never added. It must not get into the file, and the refresh after the save
    // empties it.
    type("txtAE", QStringLiteral("12"));
    dialogs.answerSaveFile(path("example.tvm"));
    w->miSave();
    EXPECT_EQ(bytesIfAny(path("example.tvm")), kExampleFile);
    EXPECT_EQ(text("txtAE"), QString()); // refreshed as by a selection
}

// A rate chosen for a project without rows is the project's own at once: it
// marks the work, survives a look at the other project and is what a save
// writes (a save used to show, and write, the earlier rate).
TEST_F(ReplacementFiles, ASelectedRateIsKeptBeforeTheFirstRow)
{
    // Follows the modified mark from a new window through a Select, which sets it, to a successful
    // save, which clears it.
    EXPECT_FALSE(w->isModified());
    select(QStringLiteral("10"));
    EXPECT_TRUE(w->isModified());
    showDefender();
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("0"));
    showChallenger();
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("10"));

    dialogs.answerSaveFile(path("rate.tvm"));
    w->miSave();
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("10"));
    EXPECT_TRUE(bytesIfAny(path("rate.tvm")).startsWith("[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0.1 \r\n"));

    // A rate beyond what a project keeps is refused at Select, the field as it was.
    dialogs.clearCalls();
    // The largest finite double still reads as a number, so it does not get the message that 1e400
    // gets; it is refused by the calculation with a Warning.
    select(QStringLiteral("1.7976931348623157e308"));
    expectOneMessage(QStringLiteral("The calculation could not be completed: the cost of capital is out of range."),
                     kAppTitle, MessageIcon::Warning);
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("10"));
    EXPECT_EQ(w->project(frmReplacement::kChallenger).costOfCapital, 0.1);
}

// A cancelled dialog and a name of blanks are treated alike: no message, no file, and no refresh
// either, which is why the typed 12 is still there. A target that can not be written gives one
// warning.
TEST_F(ReplacementFiles, CancelledOrFailedSavesWriteNothing)
{
    type("txtAE", QStringLiteral("12"));
    dialogs.answerSaveFile(QString());
    w->miSave();
    dialogs.answerSaveFile(QStringLiteral("   "));
    w->miSave();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(text("txtAE"), QStringLiteral("12"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // One target lies in a folder that does not exist, the other is a directory itself. Neither
    // can be opened for writing, and the missing folder must not be created.
    for (const QString& target : {path("missing/folder.tvm"), dir.path()}) {
        dialogs.clearCalls();
        dialogs.answerSaveFile(target);
        w->miSave();
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(messages[0].title, kAppTitle);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("could not be saved")));
    }
    EXPECT_FALSE(QFile::exists(path("missing/folder.tvm")));
}

// Both projects get different rates and rows, so a mix-up of the two sections on saving or opening
// would show.
TEST_F(ReplacementFiles, RoundTripThroughTwoWindows)
{
    enterExample();
    showDefender();
    select(QStringLiteral("12.5"));
    addMvAe(QStringLiteral("2000"), QStringLiteral("-300.25"));
    addMvAe(QStringLiteral("2100"), QStringLiteral("400")); // value rises: negative loss
    dialogs.answerSaveFile(path("both.tvm"));
    w->miSave();
    // A minus sign takes the place of the leading blank. The loss is 2000 - 2100 = -100 and stands
    // just before the market value.
    EXPECT_TRUE(bytesIfAny(path("both.tvm")).contains("\r\n-100 \r\n 2100 \r\n"));

    // A second window that starts empty, so what it shows after opening can only come from the
    // file. The first one stays open for comparison.
    auto second = open();
    second->miOpen(path("both.tvm"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(get<QComboBox>("cmbProject", second.get())->currentIndex(), frmReplacement::kChallenger);
    EXPECT_EQ(get<QLineEdit>("txtCostOfCapital", second.get())->text(), QStringLiteral("10"));
    EXPECT_EQ(get<QLineEdit>("txtESL", second.get())->text(), QStringLiteral("2"));
    EXPECT_EQ(get<QLineEdit>("txtMinEUAC", second.get())->text(), QStringLiteral("3905"));
    EXPECT_EQ(get<QLineEdit>("txtEOY", second.get())->text(), QStringLiteral("6"));
    ASSERT_EQ(grid(second.get())->rows(), 7);
    // Every column as saved, the cost of capital too, which the file does not
    // hold but its amounts give (TMC - loss - AE).
    showChallenger();
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(gridColumn(c, second.get()), gridColumn(c)) << c;
    EXPECT_EQ(gridColumn(3, second.get()), QStringList({"0", "1000", "800", "650", "500", "400"}));

    QTest::keyClick(get<QComboBox>("cmbProject", second.get()), Qt::Key_Down);
    EXPECT_EQ(get<QLineEdit>("txtCostOfCapital", second.get())->text(), QStringLiteral("12.5"));
    // The charge is rebuilt from the saved amounts as 550 + 100 - 400 = 250, which is 12.5 % of
    // 2000.
    EXPECT_EQ(gridRow(2, second.get()), QStringList({"1", "2100", "-100", "250", "400", "550", "550"}));
    EXPECT_FALSE(get<QCheckBox>("chkAfterTax", second.get())->isChecked());
    EXPECT_EQ(get<QLineEdit>("txtTaxRate", second.get())->text(), QStringLiteral("0"));
}

// Sections without rows are valid, so what a new window saves can be opened again without a
// message.
TEST_F(ReplacementFiles, OpensTheNineLineFileAsTwoEmptyProjects)
{
    writeBytes(path("empty.tvm"), kEmptyFile);
    w->miOpen(path("empty.tvm"));
    EXPECT_TRUE(dialogs.calls().empty());
    for (int index : {frmReplacement::kChallenger, frmReplacement::kDefender}) {
        EXPECT_EQ(w->project(index).count, 0);
        EXPECT_EQ(w->project(index).costOfCapital, 0.0);
    }
    EXPECT_EQ(text("txtCostOfCapital"), QStringLiteral("0"));
    EXPECT_EQ(grid()->rows(), 1);
}

// The file holds a tax flag and a tax rate per project, but the window has one hidden pair of
// controls for both. The Defender is read last, so its 0.35 is shown as 35, while each project
// keeps its own values.
TEST_F(ReplacementFiles, HiddenAfterTaxControlsShowTheLastSection)
{
    QByteArray bytes = kExampleFile;
    bytes.replace("FALSE\r\n 0.1 \r\n 0 \r\n", "TRUE\r\n 0.1 \r\n 0.3 \r\n");
    bytes.replace("[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n", "[Defender]\r\ntrue\r\n 0 \r\n 0.35 \r\n");
    writeBytes(path("tax.tvm"), bytes);
    w->miOpen(path("tax.tvm"));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(get<QCheckBox>("chkAfterTax")->isChecked()); // "true" leaves the Challenger's TRUE
    EXPECT_FALSE(w->project(frmReplacement::kDefender).afterTax);
    EXPECT_TRUE(w->project(frmReplacement::kChallenger).afterTax);
    EXPECT_EQ(text("txtTaxRate"), QStringLiteral("35"));
    EXPECT_EQ(w->project(frmReplacement::kChallenger).taxRate, 0.3);
}

// Many editors end a file with one more line end.
TEST_F(ReplacementFiles, OpensAFileWithOneTrailingEmptyLine)
{
    writeBytes(path("editor.tvm"), kExampleFile + "\r\n");
    w->miOpen(path("editor.tvm"));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(w->project(frmReplacement::kChallenger).count, 3);
    EXPECT_EQ(w->project(frmReplacement::kDefender).count, 0);
    EXPECT_EQ(text("txtESL"), QStringLiteral("2"));
    EXPECT_EQ(text("txtMinEUAC"), QStringLiteral("3905"));
    // The charges are derived from the rows: 4000 - 2000 - 1000 = 1000 and 3800 - 1500 - 1500 =
    // 800.
    EXPECT_EQ(gridColumn(3), QStringList({"0", "1000", "800"}));
}

// A number line longer than a box holds is refused, never cut or taken.
TEST_F(ReplacementFiles, RefusesALineLongerThanABox)
{
    QByteArray bytes = kExampleFile;
    bytes.replace(" 8000 ", " 8" + QByteArray(32767, '0') + " ");
    writeBytes(path("long.tvm"), bytes);
    w->miOpen(path("long.tvm"));
    expectOneMessage(QStringLiteral("The file %1 was not opened: line 14 is longer than 32767 characters, the most a "
                                    "box can hold.")
                         .arg(QDir::toNativeSeparators(path("long.tvm"))),
                     kAppTitle, MessageIcon::Warning);
    EXPECT_EQ(w->project(frmReplacement::kChallenger).count, 0);
    EXPECT_EQ(w->project(frmReplacement::kDefender).count, 0);
    EXPECT_EQ(grid()->rows(), 1);
}

// A file is loaded completely or not at all. Whatever the fault and however late in the file it
// comes, both projects end up empty, the rate is 0 and the Challenger is shown.
TEST_F(ReplacementFiles, OtherFilesLoadNothing)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message; // empty: only the start of the fault message is checked
        MessageIcon icon;
    };
    // The last 17 bytes are the Defender's flag line of 7 and two number lines of 5 bytes each.
    QByteArray cut = kExampleFile;
    cut.chop(17); // ends right after the Defender's section line
    const std::vector<Case> cases = {
        {"cash flow file", "[Cash Flow]\r\n 5 \r\n", kNotReplacement, MessageIcon::Information},
        {"empty file", "", kNotReplacement, MessageIcon::Information},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + QByteArray(kExampleFile), kNotReplacement,
         MessageIcon::Information},
        {"bad number", QByteArray(kExampleFile).replace(" 3905 ", " 39O5 "),
         QStringLiteral(" can not be read as a Replacement Analysis Save File: line 17 is not a number.\r\n"
                        "Nothing was loaded."),
         MessageIcon::Warning},
        {"ends inside the Defender section", cut,
         QStringLiteral(" can not be read as a Replacement Analysis Save File: the file ends inside the Defender "
                        "section.\r\nNothing was loaded."),
         MessageIcon::Warning},
        {"34 Defender rows", kExampleFile + QByteArray(" 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n").repeated(34),
         QStringLiteral(" can not be read as a Replacement Analysis Save File: the Defender has more than 33 "
                        "rows.\r\nNothing was loaded."),
         MessageIcon::Warning},
    };
    for (const Case& c : cases) {
        // A new window per case, so nothing left by one file can affect the next.
        auto window = open();
        const QString file = path("hostile.tvm");
        writeBytes(file, c.bytes);
        // Leave the Defender shown, to see the Challenger shown afterwards.
        QTest::keyClick(get<QComboBox>("cmbProject", window.get()), Qt::Key_Down);
        window->miOpen(file);
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].title, kAppTitle) << c.name;
        EXPECT_EQ(messages[0].icon, c.icon) << c.name;
        // A file of another kind gets the fixed text alone. A fault within a replacement file is
        // reported with the file's path in front, followed by the text of the case.
        const QString wanted =
            c.icon == MessageIcon::Information ? c.message : QStringLiteral("The file ") + file + c.message;
        EXPECT_EQ(messages[0].text, wanted) << c.name;
        dialogs.clearCalls();
        EXPECT_EQ(window->project(frmReplacement::kChallenger).count, 0) << c.name;
        EXPECT_EQ(window->project(frmReplacement::kDefender).count, 0) << c.name;
        EXPECT_EQ(window->project(frmReplacement::kChallenger).costOfCapital, 0.0) << c.name;
        EXPECT_EQ(get<QComboBox>("cmbProject", window.get())->currentIndex(), frmReplacement::kChallenger);
        EXPECT_EQ(grid(window.get())->rows(), 1) << c.name;
        EXPECT_EQ(get<QLineEdit>("txtCostOfCapital", window.get())->text(), QStringLiteral("0")) << c.name;
        EXPECT_FALSE(get<QCheckBox>("chkAfterTax", window.get())->isChecked()) << c.name;
    }
}

// A name of blanks is ignored without a word, as a cancelled dialog is. A missing file and one
// that is too large share the same message.
TEST_F(ReplacementFiles, UnreadableOrUnnamedFiles)
{
    w->miOpen(QStringLiteral("  "));
    EXPECT_TRUE(dialogs.calls().empty());

    const QString missing = path("missing.tvm");
    w->miOpen(missing);
    expectOneMessage(QStringLiteral("The file ") + missing +
                         QStringLiteral(" can not be opened, or is too large to be a Replacement Analysis Save File."),
                     kAppTitle, MessageIcon::Warning);

    // Too large: the tag is right, but no replacement file is that long.
    const QString large = path("large.tvm");
    writeBytes(large, kExampleFile + QByteArray(2 << 20, ' '));
    w->miOpen(large);
    expectOneMessage(QStringLiteral("The file ") + large +
                         QStringLiteral(" can not be opened, or is too large to be a Replacement Analysis Save File."),
                     kAppTitle, MessageIcon::Warning);
    const QString largeOther = path("other.tvm");
    writeBytes(largeOther, QByteArray("[Depreciation]\r\n") + QByteArray(2 << 20, ' '));
    w->miOpen(largeOther);
    // Just as large, but with another tag, and reported as not being a replacement file: the tag
    // decides before the size does.
    expectOneMessage(kNotReplacement, kAppTitle, MessageIcon::Information);
}

TEST_F(ReplacementFiles, PrintsBothProjectsAndEndsOnTheDefender)
{
    // Only the Challenger gets rows, so the printout is also checked for an empty project: its
    // title, rate and heads are still printed.
    select(QStringLiteral("10"));
    addMvAe(QStringLiteral("10000"), QString());
    addMvAe(QStringLiteral("8000"), QStringLiteral("1000"));
    addMvAe(QStringLiteral("6500"), QStringLiteral("1500"));
    dialogs.clearCalls();

    dialogs.answerPrinter(true);
    w->miPrint();
    ASSERT_NE(dialogs.lastPrintJob(), nullptr);
    const auto& job = *dialogs.lastPrintJob();
    EXPECT_TRUE(job.ended());
    // Position and text of selected items. The 3905 and the Defender's EUAC head share x = 9000
    // because they stand in the same column.
    std::vector<std::tuple<int, int, QString>> wanted = {{0, 0, QStringLiteral("Created with TIMEVAL")},
                                                         {0, 200, w->caption()},
                                                         {0, 600, QStringLiteral("Challenger: ")},
                                                         {2280, 800, QStringLiteral("10%")},
                                                         {9000, 1840, QStringLiteral(" 3905 ")},
                                                         {0, 2240, QStringLiteral("Defender: ")},
                                                         {2280, 2440, QStringLiteral("0%")},
                                                         {9000, 2640, QStringLiteral("EUAC")},
                                                         {10200, 14880, QStringLiteral("Page 1 of 2")}};
    // Looks for each item anywhere in the job, so the order of printing does not matter.
    for (const auto& [x, y, t] : wanted) {
        bool found = false;
        for (const auto& printed : job.texts())
            found = found || (printed.x == x && printed.y == y && printed.text == t);
        EXPECT_TRUE(found) << t.toStdString() << " at " << x << "," << y;
    }
    // "Created with TIMEVAL" and the title line; per project its title and
    // rate, the heads on two lines (11 texts) and the rows; the Challenger's
    // service life (the Defender has no year 1); the footer; then the chart's
    // page: its title and its footer.
    EXPECT_EQ(job.texts().size(), 2u + (3u + 11u + 21u) + (3u + 11u) + 1u + 2u + (1u + 2u));
    // Printing goes through the projects in the window itself and leaves the last one selected.
    EXPECT_EQ(get<QComboBox>("cmbProject")->currentIndex(), frmReplacement::kDefender);
    EXPECT_EQ(dialogs.messages().size(), 0u);

    // A cancelled printer dialog prints nothing and says nothing.
    showChallenger();
    dialogs.clearCalls();
    dialogs.answerPrinter(false);
    w->miPrint();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Printer);
    // The one job is that of the first print; the cancelled dialog added none.
    EXPECT_EQ(dialogs.printJobs().size(), 1u);
    // The Challenger was chosen before the cancelled print, so a change of selection would be
    // noticed.
    EXPECT_EQ(get<QComboBox>("cmbProject")->currentIndex(), frmReplacement::kChallenger);
}

// Prints both projects at their full 33 rows through Qt's own PDF output, to see that the page
// break works outside the recording job.
TEST_F(ReplacementFiles, PrintsThroughARealPrinterToPdf)
{
    for (int k = 0; k < 33; ++k)
        addTmc(QString::number(100 * k));
    showDefender();
    for (int k = 0; k < 33; ++k)
        addTmc(QString::number(50 * k));
    const QString pdf = path("report.pdf");
    // The printer is set up completely before it is moved into the print job, which owns it from
    // then on.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A5)); // 66 rows cannot fit one A5 page
    dialogs.answerPrinterWith(std::make_unique<QtPrintJob>(std::move(printer)));
    w->miPrint();
    EXPECT_TRUE(dialogs.messages().empty());
    const QByteArray bytes = bytesIfAny(pdf);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // "/Type /Page" is also the beginning of "/Type /Pages", the node of the page tree, so those
    // matches are subtracted to count real pages.
    EXPECT_GE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
}

// The export is built in memory from the window's sources, so no file or dialog is involved.
TEST_F(ReplacementWindow, ExportWritesBothProjectsAsCsvAndTheReportAsPdf)
{
    enterExample();
    showDefender();
    select(QStringLiteral("12.5"));
    addMvAe(QStringLiteral("2000"), QStringLiteral("-300.25"));
    dialogs.clearCalls();
    const ExportSources sources = w->exportSources();
    ASSERT_EQ(sources.tables.size(), 2u);
    const std::string csv = tablesCsv(sources.tables);
    const std::string heads =
        "End of Year (EOY),Market Value (MV),Loss in MV,Cost of Capital,Annual Expenses,TMC,EUAC\r\n";
    // The 12 characters are "Challenger" with its CR LF.
    EXPECT_EQ(csv.substr(0, 12 + heads.size()), "Challenger\r\n" + heads);
    EXPECT_NE(csv.find("\r\n\r\nDefender\r\n" + heads + "0,2000,"), std::string::npos);
    // Reading the text back as records checks quoting and separators, not just the characters.
    const auto records = test::readCsv(csv);
    ASSERT_TRUE(records);
    // Challenger: title, headings, six rows; a blank line; Defender: title, headings, one row.
    ASSERT_EQ(records->size(), 1u + 1 + 6 + 1 + 1 + 1 + 1);
    // The Defender is shown: its rows read back as the grid shows them.
    for (int column = 0; column < grid()->cols(); ++column)
        EXPECT_EQ((*records)[11][column], grid()->cellText(1, column)) << column;
    QTest::keyClick(get<QComboBox>("cmbProject"), Qt::Key_Up);
    // With the Challenger shown, grid row 1 is record 2, after the title and the heads, so a row's
    // record is its number plus one.
    for (int row = 1; row < grid()->rows(); ++row)
        EXPECT_EQ((*records)[static_cast<std::size_t>(row + 1)], gridRow(row)) << row;

    const QByteArray pdf = reportPdf(sources.report);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // The projects, then the chart on a page of its own.
    EXPECT_EQ(test::pdfPages(pdf), 2);
    // The text is taken out of the PDF again, which proves that both rates and the chart's title
    // were really printed.
    const QString text = test::pdfText(pdf);
    for (const char* expected : {"Challenger", "Defender", "10%", "12.5%", "EUAC against the year"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(dialogs.calls().empty());
    // Exporting left the window showing what it showed.
    EXPECT_EQ(get<QComboBox>("cmbProject")->currentIndex(), frmReplacement::kChallenger);
}

} // namespace
} // namespace tv
