/*
 * Drives the Open command through the main window and checks which files become document windows,
 * in which kind, and what the user is told otherwise. A test writes a file into a temporary
 * folder, queues its path as the scripted answer to the file dialog and presses Ctrl+O; the
 * recorded dialog calls, the window count and the per-kind counters then show the outcome. The
 * answer has to be queued before the key is pressed, and the recorded calls pile up until they are
 * cleared, so tests that open several files clear them or filter them.
 */
#include <QStyle>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "ShellTestSupport.h"
#include "cashflow/frmCashFlow.h"
#include "shell/DocumentKinds.h"

namespace tv::test {
namespace {

using Kind = ScriptedDialogs::Kind;

const QString kFilter = QStringLiteral("TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*");
const QString kNotValid = QStringLiteral("Not a valid TIMEVAL file");

class OpenTest : public MainWindowTest {
protected:
    // The local QFile closes on return, which flushes the bytes, so the path can be opened at
    // once. Writing to a name that exists replaces its content.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void open(const QString& chosenName)
    {
        dialogs.answerOpenFile(chosenName);
        press(Qt::Key_O, Qt::ControlModifier);
    }

    int windowCount() const { return static_cast<int>(subWindows().size()); }

    // A fresh folder for each test, removed with its files when the fixture is destroyed.
    QTemporaryDir folder;
};

struct FileCase {
    const char* what;
    const char* name;
    QByteArray bytes;
    std::optional<DocKind> opens;  // empty: not a valid file
};

// Names must differ from row to row, because a file whose window is still open is only brought to
// the front and the counter would not move. A further valid cash flow row also raises the final
// count of 4 checked at the end of the test. In the LF row no CR ends the tag, so the tag does not
// stand alone on its line.
const FileCase kFileCases[] = {
    {"cash flow", "cashflow.tvm", "[Cash Flow]\r\n10\r\n-1000 \r\n 300 \r\n", DocKind::CashFlow},
    {"replacement", "replacement.tvm",
     "[Replacement]\r\n[Challenger]\r\nFALSE\r\n 0.1 \r\n 0 \r\n[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n",
     DocKind::Replacement},
    {"depreciation", "depreciation.tvm", "[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n3\r\n", DocKind::Depreciation},
    {"lines ended by CR alone", "cr.tvm", "[Cash Flow]\r10\r 500 \r", DocKind::CashFlow},
    {"another extension", "notes.txt", "[Depreciation]\r\nSL\r\n\r\n1000\r\n100\r\n3\r\n", DocKind::Depreciation},
    {"tag alone, no line end", "bare.tvm", "[Replacement]", DocKind::Replacement},
    {"trailing blank", "blank.tvm", "[Cash Flow] \r\n10\r\n", std::nullopt},
    {"leading blank", "lead.tvm", " [Cash Flow]\r\n10\r\n", std::nullopt},
    {"small letters", "small.tvm", "[cash flow]\r\n10\r\n", std::nullopt},
    {"byte-order mark", "bom.tvm", "\xEF\xBB\xBF[Cash Flow]\r\n10\r\n", std::nullopt},
    {"lines ended by LF alone", "lf.tvm", "[Cash Flow]\n10\n 500 \n", std::nullopt},
    {"empty file", "empty.tvm", "", std::nullopt},
    {"empty first line", "emptyline.tvm", "\r\n[Cash Flow]\r\n", std::nullopt},
    {"other text", "other.tvm", "hello\r\n", std::nullopt},
};

TEST_F(OpenTest, TheFirstLineAloneDecidesTheKind)
{
    // Two cash flow windows before: an opened cash flow file gets number 3.
    press(Qt::Key_F2);
    press(Qt::Key_F2);
    // Closing window 1 leaves one window but a counter of 2. The next number must come from the
    // counter, giving 3, and not from the number of open windows, which would give 2 again.
    closeWindow(main->documents().createdWindows(DocKind::CashFlow)[0]);

    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.what);
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        // The counters of all kinds are kept, since a refused file must leave every one of them
        // unchanged, not just the one its name suggests.
        std::array<std::int16_t, kDocKindCount> before{};
        for (const DocKindInfo& info : documentKinds())
            before[indexOf(info.kind)] = main->documents().counter(info.kind);
        const int windowsBefore = windowCount();
        dialogs.clearCalls();

        open(path);

        const auto& calls = dialogs.calls();
        // Only a minimum here: a file with a good tag may still bring up messages about its
        // content, as long as none of them is the "not valid" one.
        ASSERT_GE(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, Kind::OpenFile);
        EXPECT_EQ(calls[0].filter, kFilter);
        if (c.opens) {
            const DocKindInfo& info = kindInfo(*c.opens);
            // The addition is done in int, hence the cast back to the counter's 16-bit type.
            const std::int16_t number = static_cast<std::int16_t>(before[indexOf(info.kind)] + 1);
            EXPECT_EQ(main->documents().counter(info.kind), number);
            EXPECT_EQ(windowCount(), windowsBefore + 1);
            EXPECT_EQ(activeCaption(), QString::fromLatin1(info.caption) + QString::number(number));
            // The new window is the last one in creation order and also the active one.
            EXPECT_EQ(main->documents().createdWindows(info.kind).back().data(), main->activeDocument());
            QMdiSubWindow* sub = main->subWindowOf(main->activeDocument());
            // A title bar below and right of the window before it.
            const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
            EXPECT_EQ(sub->pos().x(), sub->pos().y());
            // Positions run along the diagonal from 16 in whole title bar heights: with a height
            // of 20, the values 16, 36 and 56 pass and 40 fails.
            EXPECT_EQ((sub->pos().x() - 16) % step, 0);
            EXPECT_EQ(sub->size(), info.outerSizeInPixels());
            for (const auto& call : dialogs.messages())
                EXPECT_NE(call.text, kNotValid);
        } else {
            // Exactly the file dialog and one message. This is an ASSERT because calls[1] is read
            // next.
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[1].kind, Kind::Message);
            EXPECT_EQ(calls[1].text, kNotValid);
            EXPECT_EQ(calls[1].title, QStringLiteral("TIMEVAL"));
            EXPECT_EQ(calls[1].icon, MessageIcon::Information);
            EXPECT_EQ(windowCount(), windowsBefore);
            for (const DocKindInfo& info : documentKinds())
                EXPECT_EQ(main->documents().counter(info.kind), before[indexOf(info.kind)]);
        }
    }
    EXPECT_EQ(main->documents().counter(DocKind::CashFlow), 4);  // 1, 2 by F2; 3, 4 by Open
}

// A hostile cash flow file of blank lines once brought up one modal box per
// line; it is answered with one message naming how many there were.
TEST_F(OpenTest, ACashFlowFileOfSixtyThousandBlankLinesAnswersOnceAtOnce)
{
    struct Case {
        QByteArray bytes;
        int count;
        int periods;
    };
    const Case cases[] = {
        {"[Cash Flow]" + QByteArray(60000, '\r'), 59998, 0},  // the rate line is empty too
        {"[Cash Flow]\r\n10\r\n" + QByteArray(30000, '\r') + " -1000 \r" + QByteArray(30000, '\r'), 60000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_LT(c.bytes.size(), 64 * 1024);
        // A file of its own each time: an open file would only come to the front.
        const QString path = write(QStringLiteral("blank%1.tvm").arg(c.count), c.bytes);
        dialogs.clearCalls();
        QElapsedTimer timer;
        timer.start();
        open(path);
        EXPECT_LT(timer.elapsed(), 1000);
        const auto& calls = dialogs.calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, Kind::OpenFile);
        EXPECT_EQ(calls[1].kind, Kind::Message);
        // The first five line numbers are named and the rest are summed up as "and more". The
        // numbers count from the tag line as 1, so the first value line is 3.
        EXPECT_EQ(calls[1].text, QStringLiteral("Invalid Cash Flow Value\n\n%1 lines of the file are not numbers and "
                                                "were skipped: lines 3, 4, 5, 6, 7 and more.")
                                     .arg(c.count));
        EXPECT_EQ(calls[1].title, QStringLiteral("Invalid Value"));
        EXPECT_EQ(calls[1].icon, MessageIcon::Information);
        auto* window = qobject_cast<frmCashFlow*>(main->activeDocument());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->series().count(), c.periods);
    }
}

TEST_F(OpenTest, AMissingFileIsNotAValidFile)
{
    // Nothing was written under this name, so the open itself fails; the user gets the same
    // message as for a wrong tag.
    open(folder.filePath(QStringLiteral("nowhere.tvm")));
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kNotValid);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(OpenTest, AHugeFileWithoutLineEndsIsAnsweredAtOnce)
{
    const QString path = folder.filePath(QStringLiteral("huge.tvm"));
    {
        // The inner block closes the file before it is opened through the window. It holds 100
        // blocks of 1 MiB, 104857600 bytes, without a CR or LF, so its first line never ends.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(file.write(block), block.size());
    }
    QElapsedTimer timer;
    timer.start();
    open(path);
    EXPECT_LT(timer.elapsed(), 1000);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kNotValid);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(OpenTest, CancelledOrBlankNameDoesNothingAndTheLastNameIsOffered)
{
    const QString path = write(QStringLiteral("first.tvm"), "[Cash Flow]\r\n10\r\n");
    open(QString());                      // cancelled before any file was chosen
    open(path);
    open(QString());                      // cancelled after a file was opened
    open(QStringLiteral("   "));          // only blanks

    const auto& calls = dialogs.calls();
    std::vector<ScriptedDialogs::Call> dialogCalls;
    // Messages are recorded in the same list, so the dialog calls are picked out before they are
    // matched by position.
    for (const auto& call : calls) {
        if (call.kind == Kind::OpenFile)
            dialogCalls.push_back(call);
    }
    ASSERT_EQ(dialogCalls.size(), 4u);
    EXPECT_EQ(dialogCalls[0].proposedName, QString());
    EXPECT_EQ(dialogCalls[1].proposedName, QString());
    // The third dialog proposes the file opened by the second. The fourth still does, so
    // cancelling did not erase the name, and the blank answer after it leaves lastOpenName() alone
    // too.
    EXPECT_EQ(dialogCalls[2].proposedName, path);
    EXPECT_EQ(dialogCalls[3].proposedName, path);
    EXPECT_EQ(main->lastOpenName(), path);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(main->documents().counter(DocKind::CashFlow), 1);
    for (const auto& call : dialogs.messages())
        EXPECT_NE(call.text, kNotValid);
}

TEST_F(OpenTest, OpenAtTheCounterLimitOpensNothing)
{
    const QString path = write(QStringLiteral("cashflow.tvm"), "[Cash Flow]\r\n10\r\n");
    // 32767 is the largest value of the 16-bit counter; one more would not fit. The command has to
    // refuse before it creates a window, and leave the counter where it is.
    main->documents().setCounterForTest(DocKind::CashFlow, 32767);
    open(path);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(main->documents().counter(DocKind::CashFlow), 32767);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("No more Cash Flow Analysis windows can be opened. Restart TIMEVAL to open more."));
}

} // namespace
} // namespace tv::test
