#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QXmlStreamReader>

#include "ShellTestSupport.h"
#include "core/AnalysisFile.h"
#include "shell/DocumentKinds.h"
#include "shell/MainCommands.h"
#include "support/FileHelpers.h"

namespace tv::test {
namespace {

QString tagOf(AnalysisKind kind)
{
    const std::string_view tag = analysisTag(kind);
    return QString::fromLatin1(tag.data(), static_cast<qsizetype>(tag.size()));
}

// Every kind as a person meets it: its menu item, key and tool-bar button,
// and for a kind that saves, the first line of its files and a body.
struct KindFace {
    DocKind kind;
    const char* menuText;
    const char* shortcut;
    const char* objectName;
    const char* menu;
    int position;
    const char* tip;
    const char* tag; // null: the kind saves no files
    QByteArray body;
};

const KindFace kFaces[] = {
    {DocKind::CashFlow, "&Cash Flow", "F2", "miCashFlow", "&Analysis", 5, "Cash Flow", "[Cash Flow]",
     "10\r\n-1000 \r\n 300 \r\n"},
    {DocKind::Replacement, "&Replacement", "F3", "miReplacement", "&Analysis", 6, "Replacement", "[Replacement]",
     "[Challenger]\r\nFALSE\r\n 0.1 \r\n 0 \r\n[Defender]\r\nFALSE\r\n 0 \r\n 0 \r\n"},
    {DocKind::Depreciation, "&Depreciation", "F4", "miDepreciation", "&Analysis", 7, "Depreciation", "[Depreciation]",
     "SL\r\n\r\n1000\r\n100\r\n3\r\n"},
    {DocKind::Evaluation, "ROR / PW / AW", "F5", "miRorPwAw", "&Evaluation of Alternatives", 8,
     "Evaluation of Alternatives (Cash Flow)", "[Rate of Return]", "10\r\n[Alternative]\r\nA\r\n-100\r\n150\r\n"},
    {DocKind::BenefitCost, "Benefit / Cost", "F6", "miBenefitCost", "&Evaluation of Alternatives", 9,
     "Evaluation of Alternatives (B/C Ratio)", "[Benefit Cost]", "A\r\n 150 \r\n 100 \r\n"},
    {DocKind::Loan, "&Loan / Mortgage", "F7", "miLoanMortgage", "&Analysis", 10, "Loan / Mortgage", "[Loan]",
     "1000\r\n6\r\n1\r\n"},
    {DocKind::Calculator, "Interest &Calculator", "F8", "miCalculator", "Factor &Table", 11, "Calculator", nullptr, {}},
};

class Registry : public MainWindow {
protected:
    QString write(const QString& name, const QByteArray& bytes) { return writeFileIn(folder.path(), name, bytes); }

    void open(const QString& chosenName)
    {
        dialogs.answerOpenFile(chosenName);
        press(Qt::Key_O, Qt::ControlModifier);
    }

    QTemporaryDir folder;
};

TEST_F(Registry, EveryKindsItemKeyButtonAndTagComeFromItsRowAndReachItsWindow)
{
    ASSERT_EQ(documentKinds().size(), std::size(kFaces));
    int windows = 0;
    for (const KindFace& face : kFaces) {
        const DocKindInfo& info = kindInfo(face.kind);
        SCOPED_TRACE(info.caption);

        // The row.
        EXPECT_STREQ(info.menuText, face.menuText);
        EXPECT_EQ(QKeySequence(info.key).toString(QKeySequence::PortableText), QString::fromLatin1(face.shortcut));
        EXPECT_STREQ(info.menuObjectName, face.objectName);
        EXPECT_EQ(info.toolBarPosition, face.position);
        EXPECT_STREQ(info.toolBarTip, face.tip);
        EXPECT_EQ(info.fileKind ? tagOf(*info.fileKind) : QString(),
                  face.tag ? QString::fromLatin1(face.tag) : QString());

        // The menu item and the button the main window built from it.
        const Command command = Command::newDocument(face.kind);
        QAction* item = main->commandAction(command);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(main->findChild<QAction*>(QString::fromLatin1(face.objectName)), item);
        EXPECT_EQ(item->text(), QString::fromLatin1(face.menuText));
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(face.shortcut));
        bool inMenu = false;
        for (QObject* owner : item->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(owner))
                inMenu = inMenu || menu->title() == QString::fromLatin1(face.menu);
        }
        EXPECT_TRUE(inMenu);
        QAction* button = main->toolBarAction(face.position);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(face.tip));
        EXPECT_TRUE(MainCommands::toolBarCommand(face.position) == command);

        // Key, button and menu item each reach a window of the kind.
        press(QKeySequence(QString::fromLatin1(face.shortcut))[0].key());
        DocumentWindow* byKey = main->activeDocument();
        ASSERT_NE(byKey, nullptr);
        EXPECT_EQ(kindOf(byKey), face.kind);
        QTest::mouseClick(main->toolBar()->widgetForAction(button), Qt::LeftButton);
        DocumentWindow* byButton = main->activeDocument();
        EXPECT_EQ(kindOf(byButton), face.kind);
        item->trigger();
        DocumentWindow* byMenu = main->activeDocument();
        EXPECT_EQ(kindOf(byMenu), face.kind);
        if (info.many) {
            const QString prefix = QString::fromLatin1(info.caption);
            EXPECT_EQ(captionOf(byKey), prefix + "1");
            EXPECT_EQ(captionOf(byButton), prefix + "2");
            EXPECT_EQ(captionOf(byMenu), prefix + "3");
            windows += 3;
        } else {
            EXPECT_EQ(byButton, byKey);
            EXPECT_EQ(byMenu, byKey);
            windows += 1;
        }

        // A file with the kind's tag opens as the kind.
        if (face.tag) {
            const QString path =
                write(QString::fromLatin1(face.objectName) + ".tvm", QByteArray(face.tag) + "\r\n" + face.body);
            open(path);
            DocumentWindow* byFile = main->activeDocument();
            ASSERT_NE(byFile, nullptr);
            EXPECT_EQ(kindOf(byFile), face.kind);
            EXPECT_EQ(byFile->currentFile(), path);
            EXPECT_EQ(captionOf(byFile), QString::fromLatin1(info.caption) + "4");
            windows += 1;
        }
    }
    // Three of each numbered kind, one of each single kind, one per file.
    EXPECT_EQ(windows, 6 * 3 + 1 + 6);
    EXPECT_EQ(subWindows().size(), windows);
    EXPECT_TRUE(dialogs.messages().empty());
}

// Opening a file of a kind never has to ask whether to replace the work of
// the one window of the kind: every kind with files is numbered.
TEST_F(Registry, AKindWithFilesIsNumberedSoOpeningOneAsksNothing)
{
    int withFiles = 0;
    for (const DocKindInfo& info : documentKinds()) {
        SCOPED_TRACE(info.caption);
        if (!info.fileKind)
            continue;
        ++withFiles;
        EXPECT_TRUE(info.many);
        EXPECT_EQ(kindForFile(*info.fileKind), info.kind);
    }
    EXPECT_EQ(withFiles, 6);

    // A window holding work stays as it is beside the window of the file.
    press(Qt::Key_F2);
    DocumentWindow* working = main->activeDocument();
    auto* amount = working->findChild<QLineEdit*>(QStringLiteral("txtCashFlow"));
    ASSERT_NE(amount, nullptr);
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("-500"));
    QTest::keyClick(amount, Qt::Key_Return);
    ASSERT_TRUE(working->holdsWork());
    dialogs.clearCalls();
    open(write(QStringLiteral("study.tvm"), QByteArray("[Cash Flow]\r\n") + kFaces[0].body));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_NE(main->activeDocument(), working);
    EXPECT_EQ(activeCaption(), QStringLiteral("Cash Flow Analysis 2"));
    EXPECT_TRUE(working->holdsWork());
    EXPECT_EQ(subWindows().size(), 2);
}

TEST_F(Registry, OpeningAFileThatIsOpenBringsItsWindowToTheFront)
{
    const QString study = write(QStringLiteral("study.tvm"), QByteArray("[Cash Flow]\r\n") + kFaces[0].body);
    const QString other = write(QStringLiteral("other.tvm"), QByteArray("[Depreciation]\r\n") + kFaces[2].body);
    open(study);
    DocumentWindow* first = main->activeDocument();
    ASSERT_NE(first, nullptr);
    open(other);
    DocumentWindow* second = main->activeDocument();
    press(Qt::Key_F2);
    ASSERT_EQ(subWindows().size(), 3);

    // By File > Open, by another spelling of the same path, minimised, by
    // the Recent Files list and as the command line or a drop opens files.
    open(study);
    EXPECT_EQ(main->activeDocument(), first);
    open(folder.path() + QStringLiteral("/./study.tvm"));
    EXPECT_EQ(main->activeDocument(), first);
    main->subWindowOf(first)->showMinimized();
    area()->setActiveSubWindow(main->subWindowOf(second));
    open(study);
    EXPECT_EQ(main->activeDocument(), first);
    EXPECT_FALSE(main->subWindowOf(first)->isMinimized());
    area()->setActiveSubWindow(main->subWindowOf(second));
    main->recentFiles().add(study, QStringLiteral("Cash Flow"));
    main->refreshRecentFilesMenu();
    main->recentFilesMenu()->actions().first()->trigger();
    EXPECT_EQ(main->activeDocument(), first);
    main->openFiles({other});
    EXPECT_EQ(main->activeDocument(), second);

    EXPECT_EQ(subWindows().size(), 3);
    EXPECT_EQ(main->documents().counter(DocKind::CashFlow), 2);
    EXPECT_EQ(main->documents().counter(DocKind::Depreciation), 1);
    EXPECT_TRUE(dialogs.messages().empty());

    // A copy under another name is another file, in a window of its own.
    const QString copy = folder.filePath(QStringLiteral("copy.tvm"));
    ASSERT_TRUE(QFile::copy(study, copy));
    open(copy);
    EXPECT_NE(main->activeDocument(), first);
    EXPECT_EQ(activeCaption(), QStringLiteral("Cash Flow Analysis 3"));
    EXPECT_EQ(main->activeDocument()->currentFile(), copy);

    // Once its window is closed, the file opens in a new window again.
    closeWindow(first);
    open(study);
    EXPECT_EQ(activeCaption(), QStringLiteral("Cash Flow Analysis 4"));
}

// The desktop learns a file's kind from its first line and the manual names
// the kinds: both must know every tag of the table.
TEST(RegistryFiles, TheMimeTypeAndTheManualNameEveryFileTag)
{
    QFile mime(QStringLiteral(TIMEVAL_RESOURCE_DIR "/timeval-mime.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QStringList magic;
    QXmlStreamReader xml(&mime);
    bool inMagic = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("magic"))
            inMagic = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("magic"))
            inMagic = false;
        else if (inMagic && xml.isStartElement() && xml.name() == QLatin1String("match"))
            magic << xml.attributes().value(QLatin1String("value")).toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    QFile manual(QStringLiteral(TIMEVAL_RESOURCE_DIR "/timeval.1"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(manual.readAll());

    QStringList expected;
    for (const DocKindInfo& info : documentKinds()) {
        if (!info.fileKind)
            continue;
        const QString tag = tagOf(*info.fileKind);
        SCOPED_TRACE(tag.toStdString());
        // The magic spells the CR that ends the first line as the two
        // characters of its escape.
        expected << tag + QStringLiteral("\\r");
        EXPECT_TRUE(page.contains(tag));
    }
    magic.sort();
    expected.sort();
    EXPECT_EQ(magic, expected);
}

} // namespace
} // namespace tv::test
