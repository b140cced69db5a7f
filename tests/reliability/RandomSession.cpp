/*
 * Drives the main window through random but repeatable actions and checks the program's rules
 * after each one. A seeded generator picks actions, texts, files and dialog answers. An action is
 * a description and a closure: run logs the first, performs the second, lets queued events and
 * deletions finish, then adopts new windows and checks. File names given as dialog answers are
 * remembered, so saved and reopened files can be compared. The first violation ends the loop. The
 * log is shared, under a mutex, with a watchdog thread that prints it when a step hangs; the crash
 * handlers print it too.
 */
#include "RandomSession.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>

#include "WindowInvariants.h"
#include "benefitcost/frmEvalAlternatives.h"
#include "core/AnalysisFile.h"
#include "evaluation/frmEval.h"
#include "loan/frmLoanGraph.h"
#include "loan/frmLoanMortgage.h"
#include "platform/DocumentState.h"
#include "platform/DocumentWindow.h"
#include "platform/FlexGrid.h"
#include "platform/Surface.h"
#include "shell/frmMain.h"
#include "support/FileHelpers.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// With AddressSanitizer, run registers a death callback instead of taking over the memory and
// arithmetic fault signals, which the sanitizer reports itself.
#define TIMEVAL_SESSION_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
// The feature test sits in a nested condition because a preprocessor that lacks __has_feature
// could not parse the call.
#define TIMEVAL_SESSION_SANITIZED 1
#endif
#endif

namespace tv::test {

namespace {

// Used when the environment gives no seed, so that plain runs repeat the same sessions.
constexpr std::uint64_t kDefaultSeed = 20240611;
// Reaching the limit makes makeRoomForAWindow close the oldest window before another is opened;
// sessions over the whole program get the larger limit.
constexpr int kMaxOpenWindows = 4;
constexpr int kMaxOpenWindowsWholeProgram = 7;
// Painting and reading the texts of inactive windows are slow, so both happen only on steps
// divisible by ten.
constexpr int kPaintEvery = 10;
constexpr int kAllTextsEvery = 10;

// Prints the running session's log when a crash, an abort or a hang ends
// the program.
std::function<void()> printRunningLog;
// Notes what Qt warns about in the running session's log.
std::function<void(const QString&)> noteQtMessage;

void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Qt aborts after a fatal message, and the handler for that signal prints the session log, so
    // the message itself only has to reach stderr.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", text.toLocal8Bit().constData());
        return;
    }
    // What the offscreen platform cannot do (size hints, raising a popup,
    // grabbing the keyboard for it) is nothing to do with the program.
    if (text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    // The hook is set only while a session runs; messages before or after it go straight to
    // stderr.
    if (noteQtMessage)
        noteQtMessage(text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void printRunningSessionLog()
{
    // Empty outside a run, and calling an empty std::function would throw.
    if (printRunningLog)
        printRunningLog();
}

[[noreturn]] void onTerminate()
{
    std::fputs("Random session: an exception or a call to terminate ended the program\n", stderr);
    printRunningSessionLog();
    // A terminate handler must not return, so the program is ended here once the log is out.
    std::abort();
}

extern "C" void onFatalSignal(int signal)
{
    // Restoring the default action first means that the raise below ends the process with the
    // original signal instead of coming back here. The caller of the test program then still sees
    // which signal it was.
    std::signal(signal, SIG_DFL);
    std::fprintf(stderr, "Random session: signal %d\n", signal);
    printRunningSessionLog();
    std::raise(signal);
}

#ifdef TIMEVAL_SESSION_SANITIZED
extern "C" void onSanitizerDeath()
{
    printRunningSessionLog();
}
#endif

// Mixes in one UTF-8 byte at a time by XOR and multiplication; the unsigned product wraps around,
// which is intended. The result depends on the text alone, unlike qHash, whose seed can differ
// between runs, and so a session name keeps its seed.
std::uint64_t fnv1a(const QString& text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : text.toUtf8()) {
        // The cast matters for bytes above 127: a signed char would be extended with ones and
        // change the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString windowName(const QWidget* widget)
{
    // Walks up the parents until a document window is found, so a text box deep inside a form is
    // logged under its form's title. A null widget, or one outside any document window, counts as
    // the main window.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* doc = qobject_cast<const DocumentWindow*>(w)) {
            const QString title = doc->windowTitle();
            return title.isEmpty() ? QStringLiteral("a document window") : title;
        }
    }
    return QStringLiteral("the main window");
}

// What a window holds, to tell whether a question answered Cancel left it
// as it was.
QString heldState(DocumentWindow& window)
{
    if (const std::optional<QString> content = fileContent(window))
        return *content;
    // Without file content only the names of the alternatives and their order are compared. A
    // window that is neither of these two types gives the same constant text each time, so it
    // compares as unchanged.
    QStringList names;
    if (auto* w = dynamic_cast<frmEval*>(&window)) {
        for (const Alternative& a : w->alternatives())
            names << QString::fromStdString(a.name);
    } else if (auto* w = dynamic_cast<frmEvalAlternatives*>(&window)) {
        for (const BCAlternative& a : w->alternatives())
            names << QString::fromStdString(a.name);
    }
    return QStringLiteral("alternatives ") + names.join(QLatin1Char('|'));
}

// The window's analysis as its file would hold it.
std::string recordOf(const DocumentWindow& window)
{
    const tv::DocumentState* state = window.documentState();
    // A window without a document state gives an empty string, so two such records compare equal
    // and the undo checks stay quiet for it.
    return state ? state->bytes(state->take()) : std::string();
}

QString controlName(const QWidget* widget)
{
    QString name = widget->objectName();
    // Controls without an object name are logged by class name, which is enough to follow the
    // steps.
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    return name + QStringLiteral(" in ") + windowName(widget);
}

// The named, visible and enabled controls of a kind in a window; Qt's own
// inner widgets ("qt_...") are left out.
template <typename T> std::vector<T*> controls(QWidget& root)
{
    std::vector<T*> found;
    // The search goes through nested children as well. The result can be empty, so callers test
    // for that before drawing an index. It holds plain pointers, good only until events run again,
    // which is why callers wrap the chosen one in a QPointer.
    for (T* widget : root.findChildren<T*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
            continue;
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        found.push_back(widget);
    }
    return found;
}

bool typeable(const QString& text)
{
    // Longer texts would need thousands of key events; the 10000-character entries therefore
    // arrive through commitText, while the 300-digit numbers are still typed.
    if (text.size() > 400)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Printable ASCII, tab and line ends are what typeKeys can turn into keys. One other
        // character, such as the euro sign, sends the whole text through the input method instead.
        if (u > 126 || (u < 32 && u != '\t' && u != '\r' && u != '\n'))
            return false;
    }
    return true;
}

// Text as an input method commits it: how composed text arrives. The
// platform sends it only to widgets that take input (not read-only ones).
void commitText(QWidget* widget, const QString& text)
{
    if (!widget->testAttribute(Qt::WA_InputMethodEnabled))
        return;
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

// Types the text key by key, as a person would: a tab or a line end is the
// Tab or Enter key, and the keys after a Tab go to the control that then has
// the focus.
void typeKeys(QWidget* box, const QString& text)
{
    QPointer<QWidget> target = box;
    QWidget* window = box->window();
    for (const QChar c : text) {
        // Any key may hide or delete the control, for instance by closing its window. The rest of
        // the text is then dropped.
        if (!target || !target->isVisible())
            return;
        if (c == QLatin1Char('\t')) {
            QTest::keyClick(target, Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // When the focus is nowhere, or in another top-level window, the target becomes null
            // and typing stops at the next character.
            target = focus && window->isAncestorOf(focus) ? focus : nullptr;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A carriage return and a line feed each press Enter, so "x\r\ny" presses it twice.
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            QTest::keyClick(target, c.toLatin1());
        }
    }
}

int functionKey(DocKind kind)
{
    return kindInfo(kind).key;
}

QString kindName(DocKind kind)
{
    switch (kind) {
    case DocKind::CashFlow:
        return QStringLiteral("cashflow");
    case DocKind::Replacement:
        return QStringLiteral("replacement");
    case DocKind::Depreciation:
        return QStringLiteral("depreciation");
    case DocKind::Evaluation:
        return QStringLiteral("evaluation");
    case DocKind::BenefitCost:
        return QStringLiteral("benefitcost");
    case DocKind::Loan:
        return QStringLiteral("loan");
    case DocKind::Calculator:
        return QStringLiteral("calculator");
    }
    return QStringLiteral("file");
}

QByteArray latin1Line(const QString& text)
{
    // Characters outside Latin-1, such as the table's euro sign, do not survive this conversion,
    // so the line in the file can differ from the table's text.
    return text.toLatin1();
}

} // namespace

std::uint64_t baseSessionSeed()
{
    bool ok = false;
    // Base 0 lets the prefix decide: 0x10 is read as 16 and 010 as octal 8. An unset or malformed
    // variable leaves ok false and the default seed is used.
    const qulonglong value = qEnvironmentVariable("TIMEVAL_SESSION_SEED").toULongLong(&ok, 0);
    return ok ? value : kDefaultSeed;
}

std::uint64_t sessionSeed(const QString& name)
{
    // Mixing in the name gives sessions with different names different sequences from a single
    // base seed, which is then the only number needed to repeat one of them.
    return baseSessionSeed() ^ fnv1a(name);
}

int sessionSteps(int defaultSteps)
{
    bool ok = false;
    const int value = qEnvironmentVariable("TIMEVAL_SESSION_STEPS").toInt(&ok);
    // Zero is accepted and leaves only the setup done by the constructor; negative or unreadable
    // values fall back to the caller's number.
    return ok && value >= 0 ? value : defaultSteps;
}

// The generators read options_ and not the parameter, which has been moved from, so options_ must
// be declared before them. The checks draw from a generator of their own: a check that draws more
// or fewer numbers then leaves the sequence of actions for a seed as it was.
RandomSession::RandomSession(SessionOptions options)
    : options_(std::move(options)),
      rng_(options_.seed),
      checkRng_(options_.seed ^ 0x5eed5eed5eedull),
      dialogs_(*this)
{
    dialogs_.setSessionFolder(dir_.path());
    savedDir_ = dir_.path() + QStringLiteral("/saved");
    QDir().mkpath(savedDir_);
    // Some file contents are drawn from the session's generator, so adding a random file here
    // shifts the draws that follow and with them the steps a seed produces.
    createFiles();

    main_ = std::make_unique<frmMain>(dialogs_);
    // The handler only counts, so the test process lives on after an Exit; exitProgram compares
    // the count before and after.
    main_->setExitHandler([this] { ++exits_; });
    main_->show();
    main_->activateWindow();
    // Without an active window there is no focus widget, and the steps that press keys on the
    // focused control would find nothing to press.
    if (!QTest::qWaitForWindowActive(main_.get()))
        violation(QStringLiteral("the main window did not become active"));

    // Logged as step 0, before the window is opened. The session needs at least one kind, since
    // front() is taken here and again later.
    log_.push_back("0. open " + utf8(kindName(options_.kinds.front())) + " window");
    main_->openDocument(options_.kinds.front());
    QCoreApplication::processEvents();
    // Done before the first action, so that the state the window began with is recorded while its
    // undo stack is still empty.
    adoptNewWindows();
}

RandomSession::~RandomSession()
{
    // The watchdog goes first because its thread reads members of this object. The main window
    // follows while the dialogs it refers to still exist, and pending deletions are carried out
    // while the session captured by the windows' callbacks is alive.
    stopWatchdog();
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- answers

std::uint64_t RandomSession::below(std::uint64_t n)
{
    // For 0 the subtraction below would wrap to the full 64-bit range. A caller may not use the 0
    // returned here to index an empty container. For 1 nothing is drawn, so the sequence does not
    // advance. The distribution's algorithm is left to the standard library, so a seed repeats a
    // session only with the same library.
    if (n <= 1)
        return 0;
    return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(rng_);
}

bool RandomSession::chance(int percent)
{
    // The draw lies in 0 to 99, so 100 always succeeds and 0 never does. A number is consumed even
    // in those cases.
    return static_cast<int>(below(100)) < percent;
}

const HostileText& RandomSession::pickText(bool typed)
{
    const std::vector<HostileText>& table = hostileTexts();
    const bool ordinary = chance(55);
    std::vector<const HostileText*> choices;
    for (const HostileText& entry : table) {
        // In 55 of 100 draws only ordinary entries qualify. Otherwise the whole table does,
        // ordinary ones included, so more than 55 percent of the texts are ordinary. Typed texts
        // leave out the answer-only words. The choice is never empty, because the table has
        // ordinary entries that may be typed.
        if ((ordinary && !entry.ordinary) || (typed && entry.answerOnly))
            continue;
        choices.push_back(&entry);
    }
    return *choices[below(choices.size())];
}

QString RandomSession::inputAnswer(const QString& defaultAnswer)
{
    // One draw in ten cancels, one accepts the default and eight give a text from the table, where
    // the answer-only words are allowed.
    const std::uint64_t pick = below(10);
    if (pick == 0)
        return {}; // cancelled
    if (pick == 1)
        return defaultAnswer;
    return pickText(false).text;
}

bool RandomSession::fileAllowed(std::optional<DocKind> kind) const
{
    // A file without a kind, such as the empty or binary one, belongs to no window type and is
    // offered in every session. A file of a known kind is held back from sessions that do not
    // cover it, since it would open a window they are not meant to drive.
    if (options_.wholeProgram || !kind)
        return true;
    return std::find(options_.kinds.begin(), options_.kinds.end(), *kind) != options_.kinds.end();
}

std::vector<QString> RandomSession::savedFiles() const
{
    std::vector<QString> files;
    const QDir dir(savedDir_);
    // Sorting by name makes an index pick the same file on a repeated run; the order in which the
    // file system lists entries could differ.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        files.push_back(dir.filePath(name));
    return files;
}

QString RandomSession::openFileAnswer()
{
    // Kept for checkSaveAndOpen, which runs after the step and needs to know which file the
    // program was given.
    pendingOpen_ = chooseOpenName();
    return pendingOpen_;
}

QString RandomSession::chooseOpenName()
{
    // Out of 100 draws, 10 cancel and 3 give a blank name. Once files have been saved, 32 reopen
    // one of them, 25 open a damaged copy and 30 a prepared file. Before the first save the
    // remaining 87 all go to prepared files.
    const std::uint64_t pick = below(100);
    if (pick < 10)
        return {};
    if (pick < 13)
        return QStringLiteral("   ");
    const std::vector<QString> saved = savedFiles();
    if (!saved.empty() && pick < 45)
        return saved[below(saved.size())];
    if (!saved.empty() && pick < 70)
        return mutatedCopy(saved[below(saved.size())]);
    std::vector<const HostileFile*> allowed;
    for (const HostileFile& file : hostileFiles_) {
        if (fileAllowed(file.kind))
            allowed.push_back(&file);
    }
    // The list cannot be empty: createFiles prepares several files without a kind, and those are
    // allowed in any session.
    return allowed[below(allowed.size())]->path;
}

QString RandomSession::saveFileAnswer()
{
    const QString answer = chooseSaveName();
    // Saves go to the active window; remember what it holds now.
    DocumentWindow* window = main_->activeDocument();
    const std::optional<DocKind> kind = main_->documents().kindOf(window);
    const std::optional<QString> content = window ? fileContent(*window) : std::nullopt;
    // Recorded before the save happens, so it holds what the file ought to contain. A cancelled or
    // blank name records nothing, nor does a window without file content. Whether the save worked
    // is judged after the step by the absence of a message.
    if (kind && content && !answer.trimmed().isEmpty())
        pendingSave_ = std::make_pair(answer, std::make_pair(*kind, *content));
    return answer;
}

QString RandomSession::chooseSaveName()
{
    const QString hostile = dir_.path() + QStringLiteral("/hostile/");
    const QString prefix = options_.wholeProgram ? QStringLiteral("file") : kindName(options_.kinds.front());
    // More than half the draws use four numbered names, so files are overwritten and reopened
    // often. A few others test names outside ASCII. The rest aim at places where no file can be
    // written.
    const std::uint64_t pick = below(100);
    if (pick < 12)
        return {};
    if (pick < 15)
        return QStringLiteral("  ");
    if (pick < 70)
        return savedDir_ + QStringLiteral("/%1-%2.tvm").arg(prefix).arg(below(4));
    if (pick < 76)
        return savedDir_ + QStringLiteral("/\u00fc\u20ac-%1.tvm").arg(below(2));
    if (pick < 82)
        return hostile + QStringLiteral("adir.tvm"); // a folder
    if (pick < 88)
        return hostile + QStringLiteral("plain.txt/inner.tvm"); // inside a file
    // 300 characters exceed the 255 that common file systems allow for one name.
    if (pick < 94)
        return savedDir_ + QLatin1Char('/') + QString(300, QLatin1Char('n')) + QStringLiteral(".tvm");
    return dir_.path() + QStringLiteral("/missing/folder/x.tvm");
}

void RandomSession::note(const QString& line)
{
    // The watchdog thread may be printing the log at this moment.
    const std::lock_guard<std::mutex> lock(logMutex_);
    log_.push_back(utf8(line));
}

void RandomSession::violation(const QString& what)
{
    // A non-empty list ends the loop in run after the current step. The copy in the log shows
    // during which step, and after which dialog, the rule was broken.
    violations_.push_back(what);
    note(QStringLiteral("    BROKEN: ") + what);
}

// ---- files

void RandomSession::writeFile(const QString& name, const QByteArray& bytes, std::optional<DocKind> kind)
{
    const QString path = writeFileIn(dir_.path() + QStringLiteral("/hostile"), name, bytes);
    hostileFiles_.push_back({path, kind});
}

void RandomSession::createFiles()
{
    const QString hostile = dir_.path() + QStringLiteral("/hostile");
    QDir().mkpath(hostile);
    QDir().mkpath(hostile + QStringLiteral("/adir.tvm"));
    // A folder with a file's extension, and below it a path that is never created, so that opening
    // also meets things that are not files.
    hostileFiles_.push_back({hostile + QStringLiteral("/adir.tvm"), std::nullopt});
    hostileFiles_.push_back({hostile + QStringLiteral("/missing.tvm"), std::nullopt});

    writeFile(QStringLiteral("plain.txt"), "just text\r\n", std::nullopt);
    writeFile(QStringLiteral("empty.tvm"), {}, std::nullopt);
    QByteArray binary;
    // These 4096 draws come from the session's generator, so the content changes with the seed but
    // repeats for the same one.
    for (int i = 0; i < 4096; ++i)
        binary.append(static_cast<char>(below(256)));
    writeFile(QStringLiteral("binary.tvm"), binary, std::nullopt);
    // 2 << 20 is 2,097,152 bytes without a single line end, so a reader working by lines meets one
    // very long line.
    writeFile(QStringLiteral("no-line-end.tvm"), QByteArray(2 << 20, 'x'), std::nullopt);
    writeFile(QStringLiteral("lf-only.tvm"), "[Cash Flow]\n10\n-1000\n300\n", std::nullopt);
    writeFile(QStringLiteral("bom.tvm"), "\xEF\xBB\xBF[Cash Flow]\r\n10\r\n", std::nullopt);
    writeFile(QStringLiteral("lower-case.tvm"), "[cash flow]\r\n10\r\n", std::nullopt);
    writeFile(QStringLiteral("trailing-blank.tvm"), "[Replacement] \r\n", std::nullopt);
    // The length is given because the text contains a zero byte, where a plain string would end:
    // 14 characters of tag, the zero and two for the line end make 17.
    writeFile(QStringLiteral("nul.tvm"), QByteArray("[Depreciation]\0\r\n", 17), std::nullopt);

    const std::vector<HostileText>& table = hostileTexts();
    for (const AnalysisKind fileKind : {AnalysisKind::CashFlow, AnalysisKind::Replacement, AnalysisKind::Depreciation,
                                        AnalysisKind::BenefitCost, AnalysisKind::Loan}) {
        const std::string_view tagView = analysisTag(fileKind);
        // A string_view need not end in a zero byte, so the size is passed along.
        const QByteArray tag(tagView.data(), static_cast<qsizetype>(tagView.size()));
        const DocKind kind = kindForFile(fileKind);
        const QString base = kindName(kind);
        writeFile(base + QStringLiteral("-tag-only.tvm"), tag + "\r\n", kind);
        writeFile(base + QStringLiteral("-tag-no-end.tvm"), tag, kind);
        QByteArray garbage = tag + "\r\n";
        // Fourteen lines drawn from the full table, so numbers, words and blanks land in arbitrary
        // fields behind a valid tag.
        for (int i = 0; i < 14; ++i)
            garbage += latin1Line(table[below(table.size())].text) + "\r\n";
        writeFile(base + QStringLiteral("-garbage.tvm"), garbage, kind);
        QByteArray many = tag + "\r\n10\r\n";
        // With the line before them these make 81 values after the tag, to see how a reader deals
        // with a long list.
        for (int i = 0; i < 80; ++i)
            many += "100\r\n";
        writeFile(base + QStringLiteral("-many-lines.tvm"), many, kind);
        writeFile(base + QStringLiteral("-cr-only.tvm"), tag + "\r10\r-1000\r300\r400\r", kind);
        QByteArray huge = tag + "\r\n";
        // Values at and beyond the limits of double, 16-bit integer and fixed-point money types,
        // one to a line.
        for (const char* line : {"1e400", "-1e400", "32768", "922337203685478", "1e-400", "-0", "2730", "32767"})
            huge += QByteArray(line) + "\r\n";
        writeFile(base + QStringLiteral("-out-of-range.tvm"), huge, kind);
        QByteArray blank = tag + "\r\n";
        for (int i = 0; i < 10; ++i)
            blank += "\r\n";
        writeFile(base + QStringLiteral("-blank-lines.tvm"), blank, kind);
        // A line longer than a text box holds: refused, never cut.
        writeFile(base + QStringLiteral("-long-line.tvm"), tag + "\r\n1" + QByteArray(40000, '0') + "\r\n 5 \r\n",
                  kind);
    }
}

QString RandomSession::mutatedCopy(const QString& path)
{
    QByteArray bytes = bytesIfAny(path);
    QList<QByteArray> lines = bytes.split('\n');
    auto joined = [&lines] { return lines.join('\n'); };
    // One to three changes, each applied to the result of the one before.
    const int changes = 1 + static_cast<int>(below(3));
    QStringList done;
    for (int c = 0; c < changes; ++c) {
        // Split again on each round, because cuts, line-end changes and noise edit the bytes
        // directly and would leave the earlier lines out of date.
        lines = bytes.split('\n');
        // Index 0 holds the tag line: mutations mostly spare it.
        const int count = static_cast<int>(lines.size());
        // With five lines the draw gives 1 to 4. When only one line is left, the index is 0 and
        // the tag line itself is changed.
        const int line = count > 1 ? 1 + static_cast<int>(below(static_cast<std::uint64_t>(count - 1))) : 0;
        switch (below(6)) {
        case 0: {
            // The added 1 makes the end of the data a possible position, so a cut may leave
            // everything, or nothing at all.
            const auto at = static_cast<qsizetype>(below(static_cast<std::uint64_t>(bytes.size()) + 1));
            bytes.truncate(at);
            done << QStringLiteral("cut at byte %1").arg(at);
            break;
        }
        case 1: {
            const HostileText& text = pickText(false);
            // Splitting took away only the line feed, so the carriage return has to be put back
            // for the line to end as it did.
            lines[line] = latin1Line(text.text) + '\r';
            bytes = joined();
            done << QStringLiteral("line %1 := %2").arg(line + 1).arg(describeText(text.text));
            break;
        }
        case 2: {
            const int copies = 1 + static_cast<int>(below(60));
            for (int k = 0; k < copies; ++k)
                lines.insert(line, lines[line]);
            bytes = joined();
            done << QStringLiteral("line %1 repeated %2 times").arg(line + 1).arg(copies);
            break;
        }
        case 3:
            if (count > 1)
                lines.removeAt(line);
            bytes = joined();
            done << QStringLiteral("line %1 removed").arg(line + 1);
            break;
        case 4:
            // Turns the pairs into bare line feeds or bare carriage returns. After the second the
            // file has no line feed, and the next split sees a single line.
            bytes.replace("\r\n", chance(50) ? "\n" : "\r");
            done << QStringLiteral("line ends changed");
            break;
        default: {
            const auto at = static_cast<qsizetype>(below(static_cast<std::uint64_t>(bytes.size()) + 1));
            QByteArray noise;
            const int length = 1 + static_cast<int>(below(8));
            for (int k = 0; k < length; ++k)
                noise.append(static_cast<char>(below(256)));
            bytes.insert(at, noise);
            done << QStringLiteral("%1 random bytes at %2").arg(length).arg(at);
            break;
        }
        }
    }
    // Eight names are used in turn, so a long session does not fill the folder. The ninth copy
    // overwrites the first, which is why opened files are later compared by content and not by
    // path.
    const QString name = dir_.path() + QStringLiteral("/hostile/mutated-%1.tvm").arg(mutations_++ % 8);
    writeBytes(name, bytes);
    // The log names the source and lists the changes, because the copy itself may be overwritten
    // later in the session.
    note(QStringLiteral("    (%1 is %2 with %3)")
             .arg(QDir(dir_.path()).relativeFilePath(name), QDir(dir_.path()).relativeFilePath(path),
                  done.join(QStringLiteral(", "))));
    return name;
}

// ---- commands

DocumentWindow* RandomSession::target() const
{
    DocumentWindow* window = main_->activeDocument();
    if (!window || !window->isVisible())
        return nullptr;
    // A session for certain kinds drives only windows of those kinds. If another one is in front,
    // the result is null and chooseAction opens a window of its own kind instead.
    if (!options_.wholeProgram) {
        const std::optional<DocKind> kind = main_->documents().kindOf(window);
        if (!kind || !fileAllowed(kind))
            return nullptr;
    }
    return window;
}

std::optional<RandomSession::Action> RandomSession::clickButton(DocumentWindow& w)
{
    const std::vector<QPushButton*> buttons = controls<QPushButton>(w);
    // No action means that chooseAction draws again; the other builders follow the same rule.
    if (buttons.empty())
        return std::nullopt;
    // The closure runs after the choice is logged and may outlive the button, so it holds a
    // guarded pointer and looks at the button's state again before clicking. The description is
    // made now, while the caption is still the one that was chosen.
    QPointer<QPushButton> button = buttons[below(buttons.size())];
    return Action{QStringLiteral("click %1 %2").arg(describeText(button->text()), controlName(button)), [button] {
                      if (button && button->isVisible() && button->isEnabled())
                          QTest::mouseClick(button, Qt::LeftButton);
                  }};
}

std::optional<RandomSession::Action> RandomSession::clickOption(DocumentWindow& w)
{
    std::vector<QAbstractButton*> options;
    // Radio buttons and check boxes go into one list through their common base class, so one draw
    // covers both and a form with many of one kind favours that kind.
    for (QRadioButton* b : controls<QRadioButton>(w))
        options.push_back(b);
    for (QCheckBox* b : controls<QCheckBox>(w))
        options.push_back(b);
    if (options.empty())
        return std::nullopt;
    QPointer<QAbstractButton> option = options[below(options.size())];
    return Action{QStringLiteral("click option %1").arg(controlName(option)), [option] {
                      if (option && option->isVisible() && option->isEnabled())
                          option->click();
                  }};
}

std::optional<RandomSession::Action> RandomSession::typeText(DocumentWindow& w)
{
    std::vector<QWidget*> boxes;
    // Read-only boxes stay in the list: keys sent to them are part of the test.
    for (QLineEdit* e : controls<QLineEdit>(w))
        boxes.push_back(e);
    for (QPlainTextEdit* e : controls<QPlainTextEdit>(w))
        boxes.push_back(e);
    if (boxes.empty())
        return std::nullopt;
    QPointer<QWidget> box = boxes[below(boxes.size())];
    const QString text = pickText().text;
    // In the other quarter of cases the text goes in at the cursor, which joins it to what is
    // there and makes long or malformed entries.
    const bool replace = chance(75);
    const bool byKeys = typeable(text);
    return Action{QStringLiteral("%1 %2 into %3%4")
                      .arg(byKeys ? QStringLiteral("type") : QStringLiteral("enter (input method)"), describeText(text),
                           controlName(box), replace ? QStringLiteral(", replacing its text") : QString()),
                  [box, text, replace, byKeys] {
                      if (!box || !box->isVisible() || !box->isEnabled())
                          return;
                      // The focus is set before the selection, since taking the focus may itself
                      // change what is selected or make another box finish its entry.
                      box->setFocus(Qt::MouseFocusReason);
                      if (replace) {
                          if (auto* line = qobject_cast<QLineEdit*>(box))
                              line->selectAll();
                          else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
                              plain->selectAll();
                      }
                      if (byKeys)
                          typeKeys(box, text);
                      else
                          commitText(box, text);
                  }};
}

std::optional<RandomSession::Action> RandomSession::setText(DocumentWindow& w)
{
    std::vector<QLineEdit*> boxes;
    for (QLineEdit* e : controls<QLineEdit>(w)) {
        // setText on a line edit ignores the read-only flag, so such boxes must be left out here
        // or the session would write where a person cannot.
        if (!e->isReadOnly())
            boxes.push_back(e);
    }
    if (boxes.empty())
        return std::nullopt;
    QPointer<QLineEdit> box = boxes[below(boxes.size())];
    const QString text = pickText().text;
    const bool paste = chance(50);
    return Action{
        QStringLiteral("%1 %2 in %3")
            .arg(paste ? QStringLiteral("paste") : QStringLiteral("set text"), describeText(text), controlName(box)),
        [box, text, paste] {
            if (!box || !box->isVisible() || !box->isEnabled())
                return;
            // Pasting is imitated by removing the old text and committing the new one in a single
            // event, so the box handles it as user input and not as a program's change.
            if (paste) {
                box->setFocus(Qt::MouseFocusReason);
                box->selectAll();
                box->del();
                commitText(box, text);
            } else {
                // Replaces the text from code: the box reports a changed text but not an edited
                // one, so handlers that listen only for edits do not run.
                box->setText(text);
            }
        }};
}

std::optional<RandomSession::Action> RandomSession::pressKey(DocumentWindow& w)
{
    std::vector<QWidget*> boxes;
    for (QLineEdit* e : controls<QLineEdit>(w))
        boxes.push_back(e);
    for (QPlainTextEdit* e : controls<QPlainTextEdit>(w))
        boxes.push_back(e);
    if (boxes.empty())
        return std::nullopt;
    QPointer<QWidget> box = boxes[below(boxes.size())];
    struct Key {
        Qt::Key key;
        const char* name;
        int weight;
    };
    // The weights add up to 100, so a roll always finds its key. A roll of 47 passes Enter (22
    // left), keypad Enter (17 left) and Escape (7 left) and stops at Backspace, whose weight is
    // 20.
    static constexpr Key keys[] = {
        {Qt::Key_Return, "Enter", 25},        {Qt::Key_Enter, "keypad Enter", 5}, {Qt::Key_Escape, "Escape", 10},
        {Qt::Key_Backspace, "Backspace", 20}, {Qt::Key_Tab, "Tab", 10},           {Qt::Key_Backtab, "Shift+Tab", 5},
        {Qt::Key_0, "a digit", 25},
    };
    int roll = static_cast<int>(below(100));
    // Only a table whose weights fell short of 100 would leave this first entry standing.
    const Key* chosen = &keys[0];
    for (const Key& key : keys) {
        if (roll < key.weight) {
            chosen = &key;
            break;
        }
        roll -= key.weight;
    }
    // Key_0 stands for any digit; which one is drawn separately, so digits together keep the
    // weight of one entry.
    if (chosen->key == Qt::Key_0) {
        const char digit = static_cast<char>('0' + below(10));
        return Action{QStringLiteral("press %1 in %2").arg(QLatin1Char(digit)).arg(controlName(box)), [box, digit] {
                          if (!box || !box->isVisible() || !box->isEnabled())
                              return;
                          box->setFocus(Qt::MouseFocusReason);
                          QTest::keyClick(box, digit);
                      }};
    }
    const Qt::Key key = chosen->key;
    return Action{QStringLiteral("press %1 in %2").arg(QLatin1String(chosen->name), controlName(box)), [box, key] {
                      if (!box || !box->isVisible() || !box->isEnabled())
                          return;
                      box->setFocus(Qt::MouseFocusReason);
                      QTest::keyClick(box, key);
                  }};
}

std::optional<RandomSession::Action> RandomSession::pressKeyOnFocus(DocumentWindow& w)
{
    QWidget* focus = QApplication::focusWidget();
    // Unlike pressKey this reaches whatever holds the focus, also buttons, lists and grids, as
    // long as it lies inside the window.
    if (!focus || !w.isAncestorOf(focus))
        return std::nullopt;
    struct Key {
        Qt::Key key;
        const char* name;
    };
    static constexpr Key keys[] = {{Qt::Key_Space, "Space"}, {Qt::Key_Return, "Enter"}, {Qt::Key_Tab, "Tab"},
                                   {Qt::Key_Up, "Up"},       {Qt::Key_Down, "Down"},    {Qt::Key_Escape, "Escape"},
                                   {Qt::Key_Home, "Home"},   {Qt::Key_End, "End"}};
    const Key& key = keys[below(std::size(keys))];
    QPointer<QWidget> widget = focus;
    const Qt::Key code = key.key;
    return Action{QStringLiteral("press %1 on the focused %2").arg(QLatin1String(key.name), controlName(focus)),
                  [widget, code] {
                      if (widget && widget->isVisible())
                          QTest::keyClick(widget, code);
                  }};
}

std::optional<RandomSession::Action> RandomSession::chooseInList(DocumentWindow& w)
{
    const std::vector<QComboBox*> lists = controls<QComboBox>(w);
    if (lists.empty())
        return std::nullopt;
    QPointer<QComboBox> list = lists[below(lists.size())];
    if (chance(50)) {
        // An empty list counts as one item, giving index 0, which the closure then passes on
        // without effect.
        const int index = static_cast<int>(below(static_cast<std::uint64_t>(std::max(list->count(), 1))));
        return Action{QStringLiteral("choose item %1 of %2").arg(index).arg(controlName(list)), [list, index] {
                          if (list && list->isVisible() && list->isEnabled())
                              list->setCurrentIndex(index);
                      }};
    }
    // The other half goes through the keyboard, where the step depends on the current item and
    // stops at the ends of the list.
    const Qt::Key key = chance(50) ? Qt::Key_Down : Qt::Key_Up;
    return Action{QStringLiteral("press %1 in %2").arg(key == Qt::Key_Down ? "Down" : "Up", controlName(list)),
                  [list, key] {
                      if (list && list->isVisible() && list->isEnabled()) {
                          list->setFocus(Qt::MouseFocusReason);
                          QTest::keyClick(list, key);
                      }
                  }};
}

std::optional<RandomSession::Action> RandomSession::scroll(DocumentWindow& w)
{
    const std::vector<QScrollBar*> bars = controls<QScrollBar>(w);
    if (bars.empty())
        return std::nullopt;
    QPointer<QScrollBar> bar = bars[below(bars.size())];
    static constexpr std::pair<QAbstractSlider::SliderAction, const char*> moves[] = {
        {QAbstractSlider::SliderSingleStepAdd, "one step on"}, {QAbstractSlider::SliderSingleStepSub, "one step back"},
        {QAbstractSlider::SliderPageStepAdd, "one page on"},   {QAbstractSlider::SliderPageStepSub, "one page back"},
        {QAbstractSlider::SliderToMinimum, "to the minimum"},  {QAbstractSlider::SliderToMaximum, "to the maximum"},
    };
    const auto& move = moves[below(std::size(moves))];
    const QAbstractSlider::SliderAction action = move.first;
    // triggerAction runs the same path as the bar's arrows and page areas, including its signals,
    // and keeps the value within the bar's range.
    return Action{QStringLiteral("scroll %1 %2").arg(controlName(bar), QLatin1String(move.second)), [bar, action] {
                      if (bar && bar->isVisible() && bar->isEnabled())
                          bar->triggerAction(action);
                  }};
}

// ---- recipes: what a person does to build real data, with values mostly
// ordinary and now and then hostile, so sessions reach full tables, long
// schedules and evaluations and not only refusals.

namespace {

enum class RecipeOp {
    Type,
    Enter,
    Click,
    ClickOneOf,
    Choose
};

struct RecipeStep {
    RecipeOp op;
    const char* control; // for ClickOneOf and Choose: the candidates
    std::vector<const char*> values;
    int percent = 100; // how often the step is taken
};

const std::vector<RecipeStep>& recipeFor(DocKind kind)
{
    // Control names here must match the object names in the windows, since a name that finds no
    // widget is passed over when the recipe runs. The order matters as well: in this recipe a
    // function is chosen first, then digits are pressed and confirmed with Enter twice.
    static const std::vector<RecipeStep> calculator = {
        {RecipeOp::ClickOneOf, nullptr, {"butFP", "butPF", "butPA", "butAP", "butFA", "butAF", "butPG", "butAG"}},
        {RecipeOp::ClickOneOf, nullptr, {"but0", "but1", "but2", "but5", "but9", "butDot", "butMinus"}},
        {RecipeOp::ClickOneOf, nullptr, {"but0", "but1", "but2", "but5", "but9"}, 60},
        {RecipeOp::Click, "butEnter", {}},
        {RecipeOp::ClickOneOf, nullptr, {"but0", "but1", "but3", "but5", "but9"}},
        {RecipeOp::ClickOneOf, nullptr, {"but0", "but2", "but4", "butDot"}, 50},
        {RecipeOp::Click, "butEnter", {}},
    };
    // A round types one amount and confirms it, so repeated rounds fill the cash flow table; the
    // interest button is pressed in about one round in ten.
    static const std::vector<RecipeStep> cashFlow = {
        {RecipeOp::Click, "butInterest", {}, 10},
        {RecipeOp::Type, "txtCashFlow", {"-1000", "300", "400", "500", "100", "-50", "0", "2500", "12.5"}},
        {RecipeOp::Enter, "txtCashFlow", {}},
    };
    // The method is chosen before the numbers are typed. A field that the choice leaves hidden or
    // disabled is skipped when the recipe runs.
    static const std::vector<RecipeStep> depreciation = {
        {RecipeOp::Choose, nullptr, {"rdoSL", "rdoSOYD", "rdoDB", "rdoDDB", "rdoMACRS"}},
        {RecipeOp::Type, "txtInitialCost", {"1000", "10000", "50000", "-500", "0"}},
        {RecipeOp::Type, "txtSalvageValue", {"100", "0", "1000", "-100"}},
        {RecipeOp::Type, "txtPeriods", {"3", "5", "7", "10", "15", "20", "4", "1", "0", "40"}},
        {RecipeOp::Type, "txtDB", {"1.5", "2", "1", "0.5", "0"}},
        {RecipeOp::Click, "butCalculate", {}},
    };
    // The part after a colon is a list index: "cmbProject:1" selects the second item of that list.
    static const std::vector<RecipeStep> replacement = {
        {RecipeOp::Choose, nullptr, {"cmbProject:0", "cmbProject:1"}, 30},
        {RecipeOp::Click, "butCostOfCapital", {}, 10},
        {RecipeOp::Type, "txtMV", {"10000", "8000", "6500", "5000", "4000", "3000", "0"}, 80},
        {RecipeOp::Type, "txtAE", {"1000", "1500", "2000", "3500", "5000", "0"}, 80},
        {RecipeOp::Type, "txtTMC", {"4000", "3905", "2500", "0", "-10"}, 20},
        {RecipeOp::Click, "butAdd", {}},
        {RecipeOp::Click, "butResult", {}, 10},
    };
    // Lives such as 199 and 200 next to short ones lead to long common study periods, and a
    // repeated name or a zero life gives the form something to refuse.
    static const std::vector<RecipeStep> evaluation = {
        {RecipeOp::Type, "txtMARR", {"10", "5", "15", "0", "-5", "25"}, 30},
        {RecipeOp::Type, "txtName", {"A", "B", "C", "D", "Plan 1", "x"}},
        {RecipeOp::Type, "txtInitial", {"-1000", "-200", "-5000", "-100"}},
        {RecipeOp::Type, "txtAnnual", {"300", "100", "700", "60", "-50"}},
        {RecipeOp::Type, "txtSalvage", {"0", "100", "500", "-20"}},
        {RecipeOp::Type, "txtLife", {"1", "2", "3", "4", "5", "6", "12", "200", "199"}},
        {RecipeOp::Click, "butSetCashFlow", {}},
        {RecipeOp::Click, "butAdd", {}},
        {RecipeOp::Click, "butEval", {}, 40},
    };
    static const std::vector<RecipeStep> benefitCost = {
        {RecipeOp::Type, "txtName", {"A", "B", "C", "D", "E"}},
        {RecipeOp::Type, "txtBenefits", {"150", "200", "120", "210", "100", "0"}},
        {RecipeOp::Type, "txtCosts", {"100", "150", "50", "0", "150"}},
        {RecipeOp::Click, "butAdd", {}},
        {RecipeOp::Click, "butResults", {}, 30},
    };
    static const std::vector<RecipeStep> loan = {
        {RecipeOp::Type, "txtLoan", {"100000", "5000", "0", "250000"}},
        {RecipeOp::Type, "txtInterest", {"12", "6", "0", "-3", "5.5"}},
        {RecipeOp::Type, "txtYears", {"1", "2.5", "2.55", "30", "0"}},
        {RecipeOp::Click, "butCalculate", {}},
        {RecipeOp::Click, "butGraph", {}, 30},
    };
    switch (kind) {
    case DocKind::Calculator:
        return calculator;
    case DocKind::CashFlow:
        return cashFlow;
    case DocKind::Depreciation:
        return depreciation;
    case DocKind::Replacement:
        return replacement;
    case DocKind::Evaluation:
        return evaluation;
    case DocKind::BenefitCost:
        return benefitCost;
    case DocKind::Loan:
        return loan;
    }
    return calculator;
}

// An upper limit for the number of rounds. Kinds that gain a table row per round get more; forms
// calculated as a whole need one.
int recipeRounds(DocKind kind)
{
    switch (kind) {
    case DocKind::CashFlow:
    case DocKind::Replacement:
        return 10;
    case DocKind::BenefitCost:
        return 5;
    case DocKind::Evaluation:
    case DocKind::Calculator:
        return 3;
    case DocKind::Depreciation:
    case DocKind::Loan:
        return 1;
    }
    return 1;
}

} // namespace

std::optional<RandomSession::Action> RandomSession::recipe(DocumentWindow& w)
{
    const std::optional<DocKind> kind = main_->documents().kindOf(&w);
    if (!kind)
        return std::nullopt;
    // The plan is drawn now, so the log line tells every value.
    struct Planned {
        RecipeOp op;
        QString control;
        QString value;
    };
    std::vector<Planned> plan;
    // Tables fill by repeated entries: a recipe runs up to a few times over.
    const int rounds = 1 + static_cast<int>(below(static_cast<std::uint64_t>(recipeRounds(*kind))));
    for (int round = 0; round < rounds; ++round) {
        for (const RecipeStep& step : recipeFor(*kind)) {
            if (!chance(step.percent))
                continue;
            // Steps that pick one of several candidates have no control of their own; they start
            // with an empty name and get it from the draw below.
            Planned planned{step.op, QString::fromLatin1(step.control ? step.control : ""), {}};
            if (step.op == RecipeOp::ClickOneOf || step.op == RecipeOp::Choose) {
                planned.control = QString::fromLatin1(step.values[below(step.values.size())]);
            } else if (step.op == RecipeOp::Type) {
                // About one typed value in seven comes from the shared text table instead, so that
                // a mostly sensible form now and then holds a single bad entry.
                planned.value =
                    chance(85) ? QString::fromLatin1(step.values[below(step.values.size())]) : pickText().text;
            }
            plan.push_back(planned);
        }
    }
    QStringList parts;
    for (const Planned& p : plan) {
        switch (p.op) {
        case RecipeOp::Type:
            parts << QStringLiteral("%1 := %2").arg(p.control, describeText(p.value));
            break;
        case RecipeOp::Enter:
            parts << QStringLiteral("Enter in %1").arg(p.control);
            break;
        case RecipeOp::Choose:
            parts << QStringLiteral("choose %1").arg(p.control);
            break;
        default:
            parts << QStringLiteral("click %1").arg(p.control);
            break;
        }
    }
    // The closure copies the plan and guards the window, so it depends on nothing that ends with
    // this function.
    QPointer<DocumentWindow> window = &w;
    return Action{QStringLiteral("in %1: %2").arg(describeText(w.windowTitle()), parts.join(QStringLiteral(", "))),
                  [window, plan] {
                      for (const Planned& p : plan) {
                          // A step may close the window or open something in its place. The
                          // remaining steps are then dropped.
                          if (!window || !window->isVisible())
                              return;
                          QString name = p.control;
                          int index = -1;
                          // "cmbProject:1" becomes the name "cmbProject" and the index 1; without
                          // a colon the name stays whole and the index is -1.
                          if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon > 0) {
                              index = name.mid(colon + 1).toInt();
                              name.truncate(colon);
                          }
                          QWidget* control = window->findChild<QWidget*>(name);
                          // Looked up at the moment of use, because an earlier step can show, hide
                          // or disable this control.
                          if (!control || !control->isVisible() || !control->isEnabled())
                              continue;
                          switch (p.op) {
                          case RecipeOp::Type:
                              control->setFocus(Qt::MouseFocusReason);
                              // Selecting the old text first makes the value replace it, as
                              // tabbing into the box and typing would.
                              if (auto* edit = qobject_cast<QLineEdit*>(control))
                                  edit->selectAll();
                              if (typeable(p.value))
                                  typeKeys(control, p.value);
                              else
                                  commitText(control, p.value);
                              break;
                          case RecipeOp::Enter:
                              control->setFocus(Qt::MouseFocusReason);
                              QTest::keyClick(control, Qt::Key_Return);
                              break;
                          case RecipeOp::Choose:
                              if (auto* combo = qobject_cast<QComboBox*>(control))
                                  combo->setCurrentIndex(index);
                              else if (auto* option = qobject_cast<QAbstractButton*>(control))
                                  option->click();
                              break;
                          case RecipeOp::Click:
                          case RecipeOp::ClickOneOf:
                              QTest::mouseClick(control, Qt::LeftButton);
                              break;
                          }
                      }
                  }};
}

std::optional<RandomSession::Action> RandomSession::undoOrRedo(DocumentWindow& w)
{
    if (!w.undoStack())
        return std::nullopt;
    // Of ten draws, four undo, three redo, one uses the keyboard shortcut and two go through the
    // whole stack.
    const std::uint64_t pick = below(10);
    if (pick < 7) {
        const char* name = pick < 4 ? "miUndo" : "miRedo";
        return Action{QStringLiteral("main window: Edit > %1").arg(QLatin1String(pick < 4 ? "Undo" : "Redo")),
                      [this, name] {
                          // Opening the menu is imitated by its signal, so the entries are brought
                          // up to date before one is triggered; a disabled entry then does
                          // nothing.
                          emit main_->findChild<QMenu*>(QStringLiteral("mnuEdit"))->aboutToShow();
                          main_->findChild<QAction*>(QLatin1String(name))->trigger();
                      }};
    }
    if (pick < 8) {
        const bool undo = chance(50);
        return Action{QStringLiteral("main window: %1").arg(undo ? "Ctrl+Z" : "Ctrl+Y"), [this, undo] {
                          QTest::keyClick(main_.get(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
                      }};
    }
    QPointer<DocumentWindow> window = &w;
    return Action{QStringLiteral("%1: undo every step, then perhaps redo them").arg(windowName(&w)), [this, window] {
                      if (window)
                          undoEveryStep(*window);
                  }};
}

void RandomSession::undoEveryStep(DocumentWindow& w)
{
    QPointer<DocumentWindow> window = &w;
    QAction* undo = main_->findChild<QAction*>(QStringLiteral("miUndo"));
    QAction* redo = main_->findChild<QAction*>(QStringLiteral("miRedo"));
    // The menu takes what was typed as a step first.
    emit main_->findChild<QMenu*>(QStringLiteral("mnuEdit"))->aboutToShow();
    // Taken after the menu signal, so that it includes a step just made from typed text; the count
    // below is read after it for the same reason.
    const std::string latest = recordOf(w);
    const int steps = w.undoStack()->count();
    // Redo goes on to the last step, also past the state the window was in.
    const bool atLastStep = w.undoStack()->index() == steps;
    // One round more than there are steps. The loop normally ends when the action is disabled, and
    // the bound stops it if that never happens. Undoing might also close the window, hence the
    // guarded pointer.
    for (int k = 0; k <= steps && window && undo->isEnabled(); ++k)
        undo->trigger();
    if (!window)
        return;
    if (w.undoStack()->index() != 0)
        violation(QStringLiteral("%1 is left at step %2 after undoing all %3")
                      .arg(windowName(&w))
                      .arg(w.undoStack()->index())
                      .arg(steps));
    // Only windows whose undo stack was empty when they were adopted have an entry here; for
    // others the starting state is unknown and nothing is compared.
    for (const auto& [each, origin] : origins_) {
        if (each == window && recordOf(w) != origin)
            violation(
                QStringLiteral("undoing every step of %1 did not bring back what it began with").arg(windowName(&w)));
    }
    // In half the cases the window stays fully undone, so later steps also begin from there.
    if (!chance(50))
        return;
    for (int k = 0; k <= steps && window && redo->isEnabled(); ++k)
        redo->trigger();
    // With five steps and the window at step 3, redo ends at step 5 while the record shows step 3.
    // The comparison is therefore made only if the window was at the last step.
    if (window && atLastStep && recordOf(w) != latest)
        violation(QStringLiteral("redoing every step of %1 did not bring back its latest state").arg(windowName(&w)));
}

RandomSession::Action RandomSession::documentCommand()
{
    const std::uint64_t pick = below(10);
    const Command command = pick < 4 ? Command::Save : pick < 7 ? Command::Print : Command::Open;
    const char* name = command == Command::Save    ? "Save (Ctrl+S)"
                       : command == Command::Print ? "Print (Ctrl+P)"
                                                   : "Open (Ctrl+O)";
    return Action{QStringLiteral("main window: %1").arg(QLatin1String(name)), [this, command] {
                      // Opening can add a window, so it is preceded by the same clearing as a new
                      // window; Save and Print are not.
                      if (command == Command::Open)
                          makeRoomForAWindow();
                      if (QAction* action = main_->commandAction(command))
                          action->trigger();
                  }};
}

void RandomSession::makeRoomForAWindow()
{
    // Windows are closed oldest first, so a long session keeps a few.
    const int limit = options_.wholeProgram ? kMaxOpenWindowsWholeProgram : kMaxOpenWindows;
    const QList<QMdiSubWindow*> open = main_->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    // Closes at most one window per call: with a limit of four, three remain and the new one makes
    // four again. A question answered Cancel keeps the window open, and then the number can pass
    // the limit.
    if (open.size() >= limit) {
        note(QStringLiteral("    (closing %1 first)").arg(describeText(shownTitle(open.front()))));
        // In front, as a person closing it would have it: a Save in its
        // question saves this window.
        main_->mdiArea()->setActiveSubWindow(open.front());
        open.front()->close();
        // The closed window is deleted now, so the command that follows does not find it in the
        // window list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

RandomSession::Action RandomSession::newWindow(DocKind kind)
{
    // Function key codes are consecutive, so the distance from F1 plus one is the number printed
    // on the key.
    return Action{
        QStringLiteral("main window: F%1 (a %2 window)").arg(functionKey(kind) - Qt::Key_F1 + 1).arg(kindName(kind)),
        [this, kind] {
            makeRoomForAWindow();
            QTest::keyClick(main_.get(), static_cast<Qt::Key>(functionKey(kind)));
        }};
}

std::optional<RandomSession::Action> RandomSession::closeWindow()
{
    QMdiSubWindow* sub = main_->mdiArea()->activeSubWindow();
    if (!sub)
        return std::nullopt;
    QPointer<QMdiSubWindow> window = sub;
    return Action{QStringLiteral("close %1").arg(describeText(shownTitle(sub))), [this, window] {
                      if (!window)
                          return;
                      auto* doc = qobject_cast<DocumentWindow*>(window->widget());
                      // The state is read before closing, because afterwards there may be no
                      // window left to ask. The guarded pointer shows whether it was deleted.
                      const QPointer<DocumentWindow> watch = doc;
                      const bool work = doc && doc->holdsWork();
                      const QString before = doc ? heldState(*doc) : QString();
                      const bool modified = doc && doc->isModified();
                      window->close();
                      // Carries out the deletion that closing requested, so that a closed window
                      // is already gone when checkClosing looks.
                      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                      checkClosing(watch, work, before, modified);
                  }};
}

void RandomSession::checkClosing(const QPointer<DocumentWindow>& window, bool heldWork, const QString& before,
                                 bool modifiedBefore)
{
    const std::vector<RandomDialogs::Call> asked = dialogs_.questions();
    // Closed means deleted, or still existing but no longer held by a window in the main area.
    const bool closed = !window || !main_->subWindowOf(window);
    // A window without work must go quietly: no question and no window left behind.
    if (!heldWork) {
        if (!asked.empty())
            violation(QStringLiteral("a window that held no work asked before it closed"));
        if (!closed)
            violation(QStringLiteral("a window that held no work did not close"));
        return;
    }
    // With work at stake exactly one question is allowed. None would lose the work, and without a
    // single answer the checks below have nothing to compare.
    if (asked.size() != 1) {
        violation(QStringLiteral("closing a window that holds work asked %1 questions").arg(asked.size()));
        return;
    }
    const Button answer = asked.front().answer;
    if (answer == Button::Discard && !closed)
        violation(QStringLiteral("Discard did not close the window"));
    if (answer == Button::Cancel && closed)
        violation(QStringLiteral("Cancel closed the window"));
    // A pending save exists only if a usable name was given, and a message means that the save was
    // refused. Closing in either case would drop the work.
    if (answer == Button::Save && closed && (!pendingSave_ || dialogs_.messageCount() > 0))
        violation(QStringLiteral("Save closed the window though no file was written"));
    // What follows applies to a window that stayed open. This return also protects the
    // dereferences below from a deleted window.
    if (closed)
        return;
    if (answer == Button::Save && !window->isModified())
        violation(QStringLiteral("Save wrote the file but left the window open"));
    if (answer == Button::Cancel && window->isModified() != modifiedBefore)
        violation(QStringLiteral("Cancel changed the window's modified state"));
    const QString after = heldState(*window);
    // Holds for Cancel and also for a Save that was cancelled or failed: the window must still
    // contain what it had before.
    if (after != before)
        violation(
            QStringLiteral("the window kept open after its close question changed:\n      before %1\n      after  %2")
                .arg(before, after));
}

RandomSession::Action RandomSession::exitProgram()
{
    const std::uint64_t how = below(3);
    const QString what = how == 0   ? QStringLiteral("File, Exit")
                         : how == 1 ? QStringLiteral("Ctrl+X (Exit, unless a text box has the focus)")
                                    : QStringLiteral("the main window's close box");
    return Action{
        QStringLiteral("main window: %1").arg(what), [this, how] {
            struct Held {
                QPointer<DocumentWindow> window;
                bool work;
                QString state;
                bool modified;
            };
            // Taken before the command, because the comparisons below need the earlier state even
            // for windows that are gone by then.
            std::vector<Held> held; // in Window-list order
            for (QMdiSubWindow* sub : main_->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
                if (auto* doc = qobject_cast<DocumentWindow*>(sub->widget()))
                    held.push_back({doc, doc->holdsWork(), heldState(*doc), doc->isModified()});
            }
            const int exitsBefore = exits_;
            if (how == 0)
                main_->commandAction(Command::Exit)->trigger();
            else if (how == 1)
                QTest::keyClick(main_.get(), Qt::Key_X, Qt::ControlModifier);
            else
                main_->close();
            // The exit handler adds one to the counter when the program would end, which tells a
            // completed Exit from a cancelled one.
            const bool ended = exits_ > exitsBefore;
            const std::vector<RandomDialogs::Call> asked = dialogs_.questions();
            std::size_t holding = 0;
            for (const Held& h : held)
                holding += h.work ? 1 : 0;
            // Several windows holding work are asked about in one question.
            const std::size_t expected = holding > 1 ? 1 : holding;
            if (ended) {
                if (asked.size() != expected)
                    violation(QStringLiteral("the program ended after %1 questions for %2 windows holding work")
                                  .arg(asked.size())
                                  .arg(holding));
                for (const RandomDialogs::Call& call : asked) {
                    if (call.answer == Button::Cancel)
                        violation(QStringLiteral("the program ended after a Cancel"));
                }
                // Once answered, nothing more is said: no box losing the focus
                // as the windows go runs its command.
                if (dialogs_.messageCount() > 0)
                    violation(QStringLiteral("a message followed the answers of an Exit that ended the program"));
                // Here the program ends; the session goes on as if started again, the
                // windows that ended with it gone.
                for (QMdiSubWindow* sub : main_->mdiArea()->subWindowList())
                    delete sub;
                // Brings the main window back, so the next step finds an active window to work
                // with.
                main_->show();
                main_->activateWindow();
                return;
            }
            if (!main_->isVisible())
                violation(QStringLiteral("an Exit that did not end hid the main window"));
            // The shortcut is excused because in a text box it cuts text and is no Exit at all.
            if (how != 1 && asked.empty())
                violation(QStringLiteral("Exit neither ended the program nor asked anything"));
            if (asked.size() > expected)
                violation(QStringLiteral("Exit asked %1 questions for %2 windows holding work")
                              .arg(asked.size())
                              .arg(holding));
            // Counts the windows holding work seen so far, which is also the position of a window
            // in the combined question. If the first and third of three windows hold work, the
            // third one is looked up at save[1].
            std::size_t question = 0;
            for (const Held& h : held) {
                if (!h.window || !main_->subWindowOf(h.window)) {
                    violation(QStringLiteral("a window closed though Exit did not end the program"));
                    continue;
                }
                // One question per window, or one listing them all with a box each.
                const bool listed = holding > 1;
                // A combined question has a single answer, at index 0; otherwise the count itself
                // selects the question.
                const std::size_t index = listed ? 0 : question;
                const bool checked =
                    !listed || (question < (asked.empty() ? 0 : asked[0].save.size()) && asked[0].save[question]);
                // A window saved on the way out rightly loses its modified mark although the Exit
                // was then cancelled, so it is excused from the comparison of that mark further
                // down. Its content must still be the same.
                const bool savedByAnswer = h.work && index < asked.size() && asked[index].answer == Button::Save &&
                                           checked && !h.window->isModified();
                if (h.work)
                    ++question;
                if (heldState(*h.window) != h.state)
                    violation(
                        QStringLiteral("%1 changed though Exit was cancelled").arg(describeText(shownTitle(h.window))));
                if (!savedByAnswer && h.window->isModified() != h.modified)
                    violation(QStringLiteral("%1 changed its modified state though Exit was cancelled")
                                  .arg(describeText(shownTitle(h.window))));
            }
        }};
}

std::optional<RandomSession::Action> RandomSession::windowCommand()
{
    QMdiArea* area = main_->mdiArea();
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    // One draw in six arranges the windows, two pick one from the Window menu and the other three
    // resize the active window.
    switch (below(6)) {
    case 0: {
        static constexpr std::pair<Command, const char*> commands[] = {
            {Command::Cascade, "Cascade"},
            {Command::TileHorizontally, "Tile Horizontally"},
            {Command::TileVertically, "Tile Vertically"},
            {Command::ArrangeIcons, "Arrange Icons"},
        };
        const auto& chosen = commands[below(std::size(commands))];
        const Command command = chosen.first;
        return Action{QStringLiteral("main window: Window, %1").arg(QLatin1String(chosen.second)), [this, command] {
                          if (QAction* action = main_->commandAction(command))
                              action->trigger();
                      }};
    }
    case 1:
    case 2: {
        if (windows.isEmpty())
            return std::nullopt;
        const int index = static_cast<int>(below(static_cast<std::uint64_t>(windows.size())));
        return Action{QStringLiteral("main window: Window, %1").arg(describeText(windows[index]->windowTitle())),
                      [this, index] {
                          // The menu lists the open windows only after a refresh, so it is brought
                          // up to date before its entries are read.
                          main_->refreshWindowMenu();
                          QList<QAction*> entries;
                          for (QAction* action : main_->windowMenu()->actions()) {
                              // The window entries are told from the commands by being checkable.
                              // The index was drawn from the windows in creation order, so the
                              // menu must list them in that order to reach the logged one.
                              if (action->isCheckable())
                                  entries.append(action);
                          }
                          if (index < entries.size())
                              entries[index]->trigger();
                      }};
    }
    default: {
        QMdiSubWindow* sub = area->activeSubWindow();
        if (!sub)
            return std::nullopt;
        QPointer<QMdiSubWindow> window = sub;
        // Minimised windows matter for later steps too, as their controls are no longer visible
        // and cannot be chosen.
        const std::uint64_t how = below(3);
        const QString what = how == 0   ? QStringLiteral("minimise")
                             : how == 1 ? QStringLiteral("maximise")
                                        : QStringLiteral("restore");
        return Action{QStringLiteral("%1 %2").arg(what, describeText(sub->windowTitle())), [window, how] {
                          if (!window)
                              return;
                          if (how == 0)
                              window->showMinimized();
                          else if (how == 1)
                              window->showMaximized();
                          else
                              window->showNormal();
                      }};
    }
    }
}

RandomSession::Action RandomSession::chooseAction()
{
    DocumentWindow* w = target();
    // A session for certain kinds with no usable window in front has nothing to act on, so it
    // opens one. Over the whole program the draw goes on, because commands and window actions need
    // no target.
    if (!w && !options_.wholeProgram)
        return newWindow(options_.kinds.front());
    // A draw fails when its action does not apply, such as scrolling in a window without scroll
    // bars. After fifty failures the command below is used, which always yields an action.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int roll = static_cast<int>(below(100));
        std::optional<Action> action;
        // The bands are shares of 100: clicks 18, recipes 10, options 6, typing 18 and so on.
        if (roll < 18) {
            if (w)
                action = clickButton(*w);
        } else if (roll < 28) {
            if (w)
                action = recipe(*w);
        } else if (roll < 34) {
            if (w)
                action = clickOption(*w);
        } else if (roll < 52) {
            if (w)
                action = typeText(*w);
        } else if (roll < 56) {
            if (w)
                action = setText(*w);
        } else if (roll < 71) {
            if (w)
                action = pressKey(*w);
        } else if (roll < 74) {
            if (w)
                action = pressKeyOnFocus(*w);
        } else if (roll < 77) {
            if (w)
                action = chooseInList(*w);
        } else if (roll < 79) {
            if (w)
                action = scroll(*w);
        } else if (roll < 85) {
            action = documentCommand();
        } else if (roll < 89) {
            if (w)
                action = undoOrRedo(*w);
        } else if (roll < (options_.wholeProgram ? 93 : 90)) {
            action = newWindow(options_.kinds[below(options_.kinds.size())]);
        } else if (roll < (options_.wholeProgram ? 96 : 91)) {
            // About a quarter of these are an Exit, the rest close the active window.
            if (chance(25))
                action = exitProgram();
            else
                action = closeWindow();
        } else if (options_.wholeProgram || roll < 92) {
            action = windowCommand();
        }
        if (action)
            return std::move(*action);
    }
    return documentCommand();
}

// ---- checks

void RandomSession::adoptNewWindows()
{
    // Entries of deleted windows go first, so the lists do not grow over a long session and a new
    // window is never compared with a dead one.
    std::erase_if(adopted_, [](const QPointer<DocumentWindow>& w) { return w.isNull(); });
    std::erase_if(origins_, [](const auto& origin) { return origin.first.isNull(); });
    for (QMdiSubWindow* sub : main_->mdiArea()->subWindowList()) {
        auto* window = qobject_cast<DocumentWindow*>(sub->widget());
        // A window already known is skipped, which keeps the handlers below from being attached
        // twice.
        if (!window || std::find(adopted_.begin(), adopted_.end(), window) != adopted_.end())
            continue;
        adopted_.emplace_back(window);
        // An empty undo stack means that nothing has been changed yet, so the record taken here is
        // what undoing every step must bring back.
        if (window->undoStack() && window->undoStack()->count() == 0)
            origins_.emplace_back(window, recordOf(*window));
        if (auto* loan = dynamic_cast<frmLoanMortgage*>(window)) {
            // The graph is looked at, not shown: a modal window would wait for a person.
            QPointer<frmLoanMortgage> owner = loan;
            // The callback can be called as long as the loan window lives, so it depends on this
            // session outliving the main window, an order the destructor keeps.
            loan->setGraphPresenter([this, owner](frmLoanGraph& graph) {
                note(QStringLiteral("    loan graph of %1 and %2 texts, maximum %3")
                         .arg(graph.List1().size())
                         .arg(graph.List2().size())
                         .arg(QString::fromStdString(graph.maxValue().toString())));
                if (auto* grid = owner ? owner->findChild<FlexGrid*>(QStringLiteral("theGrid")) : nullptr) {
                    // One row of the grid is the heading; the graph needs one text in both lists
                    // for each of the others.
                    const int months = grid->rows() - 1;
                    if (graph.List1().size() != months || graph.List2().size() != months)
                        violation(QStringLiteral("the loan graph got %1 and %2 texts for %3 grid rows")
                                      .arg(graph.List1().size())
                                      .arg(graph.List2().size())
                                      .arg(months));
                }
                for (const Surface::Op& op : graph.surface().ops()) {
                    if (const auto* text = std::get_if<Surface::Text>(&op)) {
                        if (hasInfOrNanWord(text->text))
                            violation(QStringLiteral("the loan graph shows %1").arg(describeText(text->text)));
                    }
                }
                // Longer schedules are checked by their texts only, since painting them would slow
                // the session down.
                if (graph.List1().size() <= 400)
                    (void)graph.surface().toImage(); // paints every line and text once
            });
        }
        if (auto* bc = dynamic_cast<frmEvalAlternatives*>(window)) {
            QPointer<frmEvalAlternatives> owner = bc;
            if (auto* results = bc->findChild<QPushButton*>(QStringLiteral("butResults"))) {
                // Runs after the window's own handler, which was connected first.
                QObject::connect(results, &QPushButton::clicked, bc, [this, owner] {
                    // A message means that Results was refused, and the grid then need not hold a
                    // complete result.
                    if (!owner || dialogs_.messageCount() > 0)
                        return;
                    const auto* grid = owner->findChild<FlexGrid*>(QStringLiteral("theGrid"));
                    const int n = static_cast<int>(owner->alternatives().size());
                    // Each alternative's own row and its comparison with the kept one.
                    const int expected = 1 + 2 * n;
                    if (grid && grid->rows() != expected)
                        violation(QStringLiteral("Results left %1 grid rows for %2 alternatives (expected %3)")
                                      .arg(grid->rows())
                                      .arg(n)
                                      .arg(expected));
                });
            }
        }
    }
}

void RandomSession::checkInvariants()
{
    // The checks report through two callbacks: one records a violation, the other keeps the
    // largest value seen of a measure.
    CheckContext context{checkRng_, [this](const QString& what) { violation(what); },
                         [this](const char* measure, int value) {
                             // A measure not seen before starts at 0, so a value below that never
                             // shows.
                             int& peak = peaks_[measure];
                             peak = std::max(peak, value);
                         }};
    checkMainWindow(*main_, context);
    // Every window's data each step; the texts of the active one each step and
    // of the others now and then (a step changes only the active one, as a rule).
    DocumentWindow* active = main_->activeDocument();
    for (QMdiSubWindow* sub : main_->mdiArea()->subWindowList()) {
        auto* window = qobject_cast<DocumentWindow*>(sub->widget());
        if (!window)
            continue;
        // The mark shows exactly while closing the window would ask.
        if (shownTitle(sub).endsWith(QLatin1Char('*')) != window->holdsWork())
            violation(QStringLiteral("the title %1 does not show whether the window holds work")
                          .arg(describeText(shownTitle(sub))));
        // On steps 10, 20 and so on the texts of inactive windows are read too, which catches
        // changes that reached a window other than the active one.
        if (window == active || step_ % kAllTextsEvery == 0)
            checkVisibleTexts(*window, context);
        checkDocumentWindow(*window, context);
    }
    // Paint the active window now and then: the grids format the cells they
    // show and the drawings paint their display lists.
    if (step_ % kPaintEvery == 0) {
        // The picture itself is thrown away. Grabbing makes the window run its paint code, where a
        // fault would show as a crash or a Qt warning.
        if (DocumentWindow* window = main_->activeDocument())
            (void)window->grab();
    }
}

void RandomSession::checkSaveAndOpen()
{
    auto bytesOf = [](const QString& path) -> std::optional<QByteArray> {
        QFile file(path);
        // A folder, a missing path or a file that cannot be opened gives no value, which callers
        // keep apart from an empty file.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    };
    // A save that showed no message wrote the file.
    if (pendingSave_ && dialogs_.messageCount() == 0) {
        if (const std::optional<QByteArray> bytes = bytesOf(pendingSave_->first)) {
            // Stored under the path with the file's bytes, the window's kind and its content
            // before the save. Saving to the same path again replaces the entry.
            saved_[pendingSave_->first] = {*bytes, pendingSave_->second.first, pendingSave_->second.second};
            ++peaks_["files saved"];
        } else {
            violation(QStringLiteral("a save without a message left no file"));
        }
    }
    // Opening a file this session saved gives a window with what was saved.
    // Any file opened twice gives the same window both times.
    if (!pendingOpen_.isEmpty()) {
        const std::optional<QByteArray> read = bytesOf(pendingOpen_);
        DocumentWindow* window = main_->activeDocument();
        const std::optional<DocKind> kind = main_->documents().kindOf(window);
        const std::optional<QString> content = window ? fileContent(*window) : std::nullopt;
        // Only a higher counter proves that this step made a new window. Without it the active
        // window may be an older one that has nothing to do with the file.
        if (read && kind && content && main_->documents().counter(*kind) > countersBefore_[indexOf(*kind)]) {
            // The kind and the bytes form the key, not the path, because the names of damaged
            // copies are used again for other contents.
            const QByteArray key = QByteArray::number(static_cast<int>(*kind)) + ':' + *read;
            // emplace leaves an existing entry alone, so later openings are compared with the
            // first one.
            const auto [earlier, first] = opened_.emplace(key, *content);
            if (!first && earlier->second != *content)
                violation(QStringLiteral("the same file opened twice gives different windows:\n"
                                         "      first  %1\n      second %2")
                              .arg(earlier->second, *content));
        }
    }
    if (!pendingOpen_.isEmpty()) {
        const auto found = saved_.find(pendingOpen_);
        const std::optional<QByteArray> bytes = bytesOf(pendingOpen_);
        // The comparison makes sense only while the file is still as the session saved it; a later
        // save that reported a problem could have changed it.
        if (found != saved_.end() && bytes && *bytes == found->second.bytes) {
            DocumentWindow* window = main_->activeDocument();
            const std::optional<DocKind> kind = main_->documents().kindOf(window);
            const std::optional<QString> content = window ? fileContent(*window) : std::nullopt;
            ++peaks_["saved files reopened"];
            // A file still open in a window brings that window to the front,
            // with whatever it holds by now.
            const bool newWindow = kind && main_->documents().counter(*kind) > countersBefore_[indexOf(*kind)];
            // Canonical paths make two spellings of the same file compare equal, for instance when
            // a link is involved.
            const QString wanted = QFileInfo(pendingOpen_).canonicalFilePath();
            if (!newWindow) {
                if (!window || QFileInfo(window->currentFile()).canonicalFilePath() != wanted)
                    violation(QStringLiteral("opening a saved %1 file gave neither a new window nor the window "
                                             "that holds it")
                                  .arg(kindName(found->second.kind)));
            } else if (kind != found->second.kind)
                violation(QStringLiteral("opening a saved %1 file did not give a %1 window")
                              .arg(kindName(found->second.kind)));
            else if (content != found->second.content)
                violation(
                    QStringLiteral("a saved and reopened %1 window differs:\n      saved    %2\n      reopened %3")
                        .arg(kindName(*kind), found->second.content, content.value_or(QString())));
        }
    }
}

// ---- running

QString RandomSession::reach() const
{
    // Sums up how far the session got, as pairs of a measure and its largest value.
    QStringList parts;
    for (const auto& [measure, value] : peaks_)
        parts << QStringLiteral("%1 %2").arg(QString::fromStdString(measure)).arg(value);
    return parts.join(QStringLiteral(", "));
}

void RandomSession::printLog() const
{
    // Also called from the watchdog thread, while the session's own thread could be adding a line.
    const std::lock_guard<std::mutex> lock(logMutex_);
    const std::uint64_t base = baseSessionSeed();
    // The command repeats the session from the base seed and its name, and limits the steps to the
    // one reached, so the repeated run ends at the same place.
    std::fprintf(stderr,
                 "\n==== Random session %s stopped at step %d\n"
                 "Seed: TIMEVAL_SESSION_SEED=%llu (this session's own seed %llu)\n"
                 "Reproduce: TIMEVAL_SESSION_SEED=%llu TIMEVAL_SESSION_STEPS=%d test_reliability "
                 "--gtest_filter=RandomSession.%s\n",
                 utf8(options_.name).c_str(), step_, static_cast<unsigned long long>(base),
                 static_cast<unsigned long long>(options_.seed), static_cast<unsigned long long>(base), step_,
                 utf8(options_.name).c_str());
    std::fputs("Broken rules:\n", stderr);
    for (const QString& what : violations_)
        std::fprintf(stderr, "  - %s\n", utf8(what).c_str());
    std::fputs("Steps:\n", stderr);
    for (const std::string& line : log_) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    std::fputs("==== end of the random session log\n", stderr);
    // The program may be about to end by a signal or _Exit, which do not flush streams.
    std::fflush(stderr);
}

void RandomSession::startWatchdog()
{
    bool ok = false;
    int limit = qEnvironmentVariable("TIMEVAL_SESSION_STEP_TIMEOUT").toInt(&ok);
    // An unset, unreadable or non-positive limit becomes two minutes for a step.
    if (!ok || limit <= 0)
        limit = 120;
    watchStop_ = false;
    watchdog_ = std::thread([this, limit] {
        std::unique_lock<std::mutex> lock(watchMutex_);
        // No step has this number, so the first pass takes the current step as new and starts its
        // time there.
        int seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!watchStop_) {
            // Gives up the mutex while waiting and wakes once a second. Waking early does no harm,
            // as the loop looks at the step and the clock again.
            watchWake_.wait_for(lock, std::chrono::seconds(1));
            const int now = watchedStep_.load();
            // A changed step number restarts the time, so the limit applies to a single step and
            // not to the whole session.
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(limit)) {
                std::fprintf(stderr, "\nRandom session: step %d has not finished after %d s: the program hangs\n", now,
                             limit);
                printLog();
                // Ends the process without destructors or exit handlers, which might wait for the
                // thread that hangs.
                std::_Exit(3);
            }
        }
    });
}

void RandomSession::stopWatchdog()
{
    {
        // Setting the flag under the mutex keeps it from slipping in between the thread's test and
        // its wait. The lock must be released before the join, because the thread needs it to
        // return from the wait.
        const std::lock_guard<std::mutex> lock(watchMutex_);
        watchStop_ = true;
    }
    watchWake_.notify_all();
    // False when the thread never started or was already joined, so both run and the destructor
    // may call this.
    if (watchdog_.joinable())
        watchdog_.join();
}

bool RandomSession::run()
{
    // The hooks capture this session and are cleared at the end of run, because handlers called
    // later would otherwise reach an object that is gone.
    printRunningLog = [this] { printLog(); };
    noteQtMessage = [this](const QString& text) {
        ++peaks_["Qt warnings"];
        note(QStringLiteral("    Qt says: ") + text);
    };
    // The earlier handler is kept so that it can be put back when the session ends.
    const QtMessageHandler previousHandler = qInstallMessageHandler(onQtMessage);
    std::set_terminate(onTerminate);
    std::signal(SIGABRT, onFatalSignal);
#ifdef TIMEVAL_SESSION_SANITIZED
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    std::signal(SIGSEGV, onFatalSignal);
    std::signal(SIGFPE, onFatalSignal);
    std::signal(SIGBUS, onFatalSignal);
#endif
    // Started once the handlers are in place, and stopped as soon as the loop is over.
    startWatchdog();

    // A violation found while setting up, such as a main window that never became active, prevents
    // the first step altogether.
    for (int step = 1; violations_.isEmpty() && step <= options_.steps; ++step) {
        step_ = step;
        // An atomic copy for the watchdog, which runs on another thread; the plain member is for
        // this one.
        watchedStep_.store(step);
        // Calls and pending file names belong to one step. Left over from an earlier one, they
        // would make the checks judge the wrong command.
        dialogs_.clearCalls();
        pendingSave_.reset();
        pendingOpen_.clear();
        // Noted before the command, so that a higher number afterwards shows that a window of that
        // kind was created.
        for (const DocKindInfo& info : documentKinds())
            countersBefore_[indexOf(info.kind)] = main_->documents().counter(info.kind);
        Action action = chooseAction();
        // Logged before it is performed, so that after a crash or a hang the last step in the log
        // is the one responsible.
        note(QStringLiteral("%1. %2").arg(step).arg(action.description));
        // An exception becomes an ordinary violation, and the log is then printed with the step
        // that raised it.
        try {
            action.perform();
        } catch (const std::exception& e) {
            violation(QStringLiteral("an exception left the command: %1").arg(QString::fromLocal8Bit(e.what())));
        } catch (...) {
            violation(QStringLiteral("an exception of unknown type left the command"));
        }
        // Still responding: queued events run and deleted windows go.
        QCoreApplication::processEvents();
        // processEvents alone can leave deferred deletions waiting. They are carried out here, so
        // the checks see only windows that remain.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Comes before the checks, so a window opened by this step has its starting state and
        // handlers in place before the next action.
        adoptNewWindows();
        checkSaveAndOpen();
        checkInvariants();
    }
    const bool ok = violations_.isEmpty();
    // Stopped before the log is printed, so the time spent printing is not taken for a hanging
    // step.
    stopWatchdog();

    // Any non-zero number in the variable also prints the log of a session that broke no rule.
    if (!ok || qEnvironmentVariableIntValue("TIMEVAL_SESSION_LOG") != 0)
        printLog();
    std::signal(SIGABRT, SIG_DFL);
#ifndef TIMEVAL_SESSION_SANITIZED
    std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGFPE, SIG_DFL);
    std::signal(SIGBUS, SIG_DFL);
#else
    __sanitizer_set_death_callback(nullptr);
#endif
    // Cleared only after the signal handlers are back to their defaults, so none of those can look
    // for a log in between.
    printRunningLog = nullptr;
    qInstallMessageHandler(previousHandler);
    noteQtMessage = nullptr;
    return ok;
}

} // namespace tv::test
