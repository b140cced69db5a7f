// What every kind of document window promises, checked over the registry of
// kinds: a new kind gets a row in kProbes below, and the suite covers it.

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "ShellTestSupport.h"
#include "platform/Exports.h"
#include "shell/DocumentKinds.h"
#include "support/RecordingPrintJob.h"
#include "support/WindowDriver.h"

namespace tv::test {
namespace {

using Kind = ScriptedDialogs::Kind;

// How a person starts work in a kind, and what its window shows for it.
struct KindProbe {
    DocKind kind;
    const char* startField; // where the focus is when the window opens
    bool maximizable;
    bool prints; // Print prints the report, or says it cannot
    void (*enterWork)(DocumentWindow& window);
};

void typeAndEnter(DocumentWindow& w, const char* box, const char* text)
{
    type(&w, box, text);
    pressEnter(&w, box);
}

const KindProbe kProbes[] = {
    {DocKind::CashFlow, "txtCashFlow", true, true, [](DocumentWindow& w) { typeAndEnter(w, "txtCashFlow", "-1000"); }},
    {DocKind::Replacement, "txtMV", true, true,
     [](DocumentWindow& w) {
         type(&w, "txtMV", "1000");
         type(&w, "txtAE", "100");
         click(&w, "butAdd");
     }},
    {DocKind::Depreciation, "txtInitialCost", false, true,
     [](DocumentWindow& w) { type(&w, "txtInitialCost", "1000"); }},
    {DocKind::Evaluation, "txtMARR", true, true,
     [](DocumentWindow& w) {
         type(&w, "txtMARR", "10");
         type(&w, "txtName", "A");
         typeAndEnter(w, "txtCashFlow", "-100");
         typeAndEnter(w, "txtCashFlow", "150");
         click(&w, "butAdd");
     }},
    {DocKind::BenefitCost, "txtName", true, true,
     [](DocumentWindow& w) {
         type(&w, "txtName", "A");
         type(&w, "txtBenefits", "100");
         type(&w, "txtCosts", "80");
         click(&w, "butAdd");
     }},
    {DocKind::Loan, "txtLoan", false, true,
     [](DocumentWindow& w) {
         type(&w, "txtLoan", "1000");
         type(&w, "txtInterest", "6");
         type(&w, "txtYears", "1");
         click(&w, "butCalculate");
     }},
    {DocKind::Calculator, "txtScreen", false, false,
     [](DocumentWindow& w) { QTest::keyClicks(find(&w, "txtScreen"), "5"); }},
};

const KindProbe& probeOf(DocKind kind)
{
    for (const KindProbe& probe : kProbes) {
        if (probe.kind == kind)
            return probe;
    }
    ADD_FAILURE() << "no probe for kind " << indexOf(kind);
    return kProbes[0];
}

class KindProperties : public MainWindow {
protected:
    // A new window of the kind, opened as a person does, by its function key.
    DocumentWindow* open(const DocKindInfo& info)
    {
        press(info.key);
        QApplication::processEvents();
        DocumentWindow* window = main->activeDocument();
        EXPECT_NE(window, nullptr) << info.caption;
        if (window) {
            EXPECT_EQ(kindOf(window), info.kind) << info.caption;
        }
        return window;
    }
};

TEST_F(KindProperties, EveryKindHasAProbe)
{
    EXPECT_EQ(std::size(kProbes), documentKinds().size());
    for (const DocKindInfo& info : documentKinds())
        EXPECT_EQ(probeOf(info.kind).kind, info.kind) << info.caption;
}

// The focus is where typing starts, inside the new window.
TEST_F(KindProperties, EachKindOpensWithTheFocusOnItsFirstBox)
{
    for (const DocKindInfo& info : documentKinds()) {
        DocumentWindow* window = open(info);
        ASSERT_NE(window, nullptr);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << info.caption;
        EXPECT_EQ(focus->objectName(), QString::fromLatin1(probeOf(info.kind).startField)) << info.caption;
        EXPECT_TRUE(window->isAncestorOf(focus)) << info.caption;
    }
    // Keys typed right after the Analysis command land in that box.
    press(Qt::Key_F2);
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-1000"));
    EXPECT_EQ(text(main->activeDocument(), "txtCashFlow"), QStringLiteral("-1000"));
}

// Boxes that only show results cannot be typed into and are passed over by Tab.
TEST_F(KindProperties, ResultBoxesAreReadOnlyAndOutOfTheTabOrder)
{
    struct Case {
        DocKind kind;
        std::vector<const char*> boxes;
    };
    const Case cases[] = {
        {DocKind::CashFlow, {"txtPW", "txtFW", "txtAW", "txtPeriod"}},
        {DocKind::Replacement, {"txtESL", "txtMinEUAC"}},
        {DocKind::Evaluation, {"txtResult"}},
    };
    for (const Case& c : cases) {
        DocumentWindow* window = open(kindInfo(c.kind));
        ASSERT_NE(window, nullptr);
        for (const char* name : c.boxes) {
            auto* box = find<QLineEdit>(window, name);
            ASSERT_NE(box, nullptr) << name;
            EXPECT_TRUE(box->isReadOnly()) << name;
            EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << name;
        }
    }
}

// A kind laid out for one size offers no maximise button in the document area.
TEST_F(KindProperties, OnlyKindsThatCanGrowOfferToMaximize)
{
    for (const DocKindInfo& info : documentKinds()) {
        DocumentWindow* window = open(info);
        ASSERT_NE(window, nullptr);
        QMdiSubWindow* sub = main->subWindowOf(window);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), probeOf(info.kind).maximizable)
            << info.caption;
    }
}

// Closing a window that holds work asks first: a kind with files offers to
// save it, one without to discard it; a kind that keeps nothing asks nothing.
TEST_F(KindProperties, ClosingAWindowThatHoldsWorkAsksFirst)
{
    for (const DocKindInfo& info : documentKinds()) {
        DocumentWindow* window = open(info);
        ASSERT_NE(window, nullptr);
        const QString caption = captionOf(window);
        probeOf(info.kind).enterWork(*window);
        EXPECT_TRUE(dialogs.messages().empty()) << info.caption;
        dialogs.clearCalls();

        const QPointer<DocumentWindow> watch = window;
        if (!window->holdsWork()) {
            closeWindow(window);
            EXPECT_TRUE(dialogs.questions().empty()) << info.caption;
            EXPECT_TRUE(!watch || !main->subWindowOf(watch)) << info.caption;
            continue;
        }
        EXPECT_TRUE(captionOf(window).endsWith(QLatin1Char('*'))) << info.caption;
        dialogs.answerQuestion(Button::Cancel);
        closeWindow(window);
        ASSERT_TRUE(watch && main->subWindowOf(watch)) << "Cancel closed " << info.caption;
        ASSERT_EQ(dialogs.questions().size(), 1u) << info.caption;
        const ScriptedDialogs::Call call = dialogs.questions().front();
        EXPECT_EQ(call.title, "TIMEVAL");
        EXPECT_EQ(call.icon, MessageIcon::Warning);
        EXPECT_EQ(call.escapeButton, Button::Cancel);
        if (info.fileKind) {
            EXPECT_EQ(call.text, QStringLiteral("Save changes to %1?").arg(caption)) << info.caption;
            EXPECT_EQ(call.buttons, (std::vector<Button>{Button::Save, Button::Discard, Button::Cancel}));
            EXPECT_EQ(call.defaultButton, Button::Save);
        } else {
            EXPECT_EQ(call.text, QStringLiteral("Discard the 1 alternative of %1?").arg(caption)) << info.caption;
            EXPECT_EQ(call.buttons, (std::vector<Button>{Button::Discard, Button::Cancel}));
            EXPECT_EQ(call.defaultButton, Button::Cancel);
        }
        dialogs.answerQuestion(Button::Discard);
        closeWindow(window);
        EXPECT_TRUE(!watch || !main->subWindowOf(watch)) << info.caption;
    }
}

// Print Preview draws, page for page, what Print prints; a kind that cannot
// print says so and prints nothing.
TEST_F(KindProperties, PrintPreviewDrawsWhatPrintPrints)
{
    for (const DocKindInfo& info : documentKinds()) {
        DocumentWindow* window = open(info);
        ASSERT_NE(window, nullptr);
        const KindProbe& probe = probeOf(info.kind);
        probe.enterWork(*window);
        dialogs.clearCalls();
        const std::size_t jobsBefore = dialogs.printJobs().size();
        if (!probe.prints) {
            window->miPrint();
            EXPECT_EQ(dialogs.printJobs().size(), jobsBefore) << info.caption;
            ASSERT_EQ(dialogs.messages().size(), 1u) << info.caption;
            EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Information) << info.caption;
            continue;
        }
        const ExportSources sources = window->exportSourcesWithFooter();
        ASSERT_TRUE(sources.report) << info.caption;
        dialogs.printPreview(sources.report);
        dialogs.answerPrinter(true);
        window->miPrint();
        const auto& jobs = dialogs.printJobs();
        ASSERT_EQ(jobs.size(), jobsBefore + 2) << info.caption;
        const auto preview = jobs[jobsBefore]->texts();
        const auto printed = jobs[jobsBefore + 1]->texts();
        ASSERT_FALSE(printed.empty()) << info.caption;
        ASSERT_EQ(preview.size(), printed.size()) << info.caption;
        for (std::size_t i = 0; i < preview.size(); ++i) {
            EXPECT_EQ(preview[i].text, printed[i].text) << info.caption;
            EXPECT_EQ(preview[i].x, printed[i].x) << info.caption;
            EXPECT_EQ(preview[i].y, printed[i].y) << info.caption;
        }
    }
}

} // namespace
} // namespace tv::test
