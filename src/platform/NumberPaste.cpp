/*
 * Takes a column of numbers from the clipboard into a box or list, all or nothing.
 * acceptNumberColumns() hangs a filter on the target; Ctrl+V reaches it as a key event and the
 * menu through pasteNumbers(), and both run pasteNumberText() as a command of the window. That
 * function checks the entries, then the room, then asks, and only after a Yes hands the cells to
 * the rules' add().
 */
#include "platform/NumberPaste.h"

#include <algorithm>
#include <utility>

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

#include "core/NumberCells.h"
#include "core/NumericText.h"
#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"
#include "platform/QuotedText.h"

namespace tv {

namespace {

// One sentence naming the entries at `listed`, the first few by place and text.
QString entriesSentence(const std::vector<std::string>& cells, const std::vector<std::size_t>& listed,
                        const QString& one, const QString& many)
{
    constexpr std::size_t kNamed = 5;
    // Entries are named by their place counted from 1, while `listed` holds indexes from 0.
    auto named = [&cells](std::size_t k) {
        return QStringLiteral("%1 (\"%2\")").arg(k + 1).arg(quotedText(QString::fromStdString(cells[k])));
    };
    if (listed.size() == 1)
        return one.arg(named(listed[0]));
    QStringList list;
    for (std::size_t k = 0; k < std::min(kNamed, listed.size()); ++k)
        list << named(listed[k]);
    // The last two texts go in with one arg() call, so a "%3" inside a pasted entry is not taken
    // for a place marker. With seven entries listed, five are named and " and more" follows.
    return many.arg(listed.size())
        .arg(list.join(QStringLiteral(", ")), listed.size() > kNamed ? QStringLiteral(" and more") : QString());
}

// The entries that are not numbers and those too large to hold, each kind in
// a sentence of its own.
QString notNumbersMessage(const std::vector<std::string>& cells, const std::vector<std::size_t>& bad)
{
    std::vector<std::size_t> notNumbers;
    std::vector<std::size_t> outOfRange;
    // Whatever is not out of range counts as not a number, so each refused entry lands in exactly
    // one list.
    for (std::size_t k : bad)
        (refusalOf(cells[k]) == NumberRefusal::OutOfRange ? outOfRange : notNumbers).push_back(k);
    QStringList sentences;
    if (!notNumbers.empty())
        sentences << entriesSentence(cells, notNumbers, QStringLiteral("Entry %1 on the clipboard is not a number."),
                                     QStringLiteral("%1 entries on the clipboard are not numbers: %2%3."));
    if (!outOfRange.empty())
        sentences << entriesSentence(cells, outOfRange, QStringLiteral("Entry %1 on the clipboard is out of range."),
                                     QStringLiteral("%1 entries on the clipboard are out of range: %2%3."));
    QString text = sentences.join(QLatin1Char(' '));
    text += QStringLiteral(" Nothing was added.");
    // One entry written for reading is enough for the hint, which is added once below the
    // sentences.
    const bool written =
        std::any_of(bad.begin(), bad.end(), [&cells](std::size_t k) { return looksLikeWrittenAmount(cells[k]); });
    if (written)
        text += QLatin1Char('\n') + QString::fromLatin1(kPlainAmountHint.data(), qsizetype(kPlainAmountHint.size()));
    return text;
}

// Ctrl+V on the target; the rules live as long as the target.
class NumberPasteFilter : public QObject {
public:
    // The target becomes the filter's parent and deletes it along with itself. The window is held
    // by reference and must outlive the filter.
    NumberPasteFilter(DocumentWindow& window, QWidget* target, NumberPasteRules rules)
        : QObject(target),
          window_(window),
          rules_(std::move(rules))
    {
        // filterOf() finds the filter by this name. The class has no Q_OBJECT, so the type alone
        // would not tell it from other QObjects: no other direct child of the target may carry the
        // name.
        setObjectName(QStringLiteral("numberPaste"));
        target->installEventFilter(this);
    }

    bool paste()
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QString text = clipboard ? clipboard->text() : QString();
        NumberPasteOutcome outcome = NumberPasteOutcome::NotAColumn;
        window_.runCommand([&] { outcome = pasteNumberText(window_, rules_, text); });
        // A refusal or a No also counts as handled; only text that is no column is left to the
        // ordinary paste.
        return outcome != NumberPasteOutcome::NotAColumn;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true stops the key press here, so the target does not paste the same text
        // again; false lets it paste as usual.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return paste();
        return QObject::eventFilter(watched, event);
    }

private:
    DocumentWindow& window_;
    NumberPasteRules rules_;
};

NumberPasteFilter* filterOf(const QWidget* target)
{
    return target ? target->findChild<NumberPasteFilter*>(QStringLiteral("numberPaste"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

NumberPasteOutcome pasteNumberText(DocumentWindow& window, const NumberPasteRules& rules, const QString& text)
{
    const std::vector<std::string> cells = splitNumberCells(text.toStdString());
    if (cells.size() < 2)
        return NumberPasteOutcome::NotAColumn;
    Dialogs& dialogs = window.dialogs();

    // All bad entries are gathered before anything is said, so one message can cover them.
    std::vector<std::size_t> bad;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (!rules.isNumber(cells[k]))
            bad.push_back(k);
    }
    if (!bad.empty()) {
        dialogs.message(notNumbersMessage(cells, bad), kAppTitle, MessageIcon::Warning);
        return NumberPasteOutcome::NotNumbers;
    }

    const std::size_t held = rules.held();
    // The sizes are unsigned, so a window already over its capacity must give 0 instead of
    // wrapping round. With a capacity of 100 and 97 held, the room is 3 and four cells are
    // refused.
    const std::size_t room = rules.capacity > held ? rules.capacity - held : 0;
    if (cells.size() > room) {
        dialogs.message(QStringLiteral("The clipboard holds %1 %2, but only %3 more fit: the window holds at most %4. "
                                       "Nothing was added.")
                            .arg(cells.size())
                            .arg(rules.noun)
                            .arg(room)
                            .arg(rules.capacity),
                        kAppTitle, MessageIcon::Information);
        return NumberPasteOutcome::TooMany;
    }

    if (!dialogs.askYesNo(QStringLiteral("Add %1 %2 from the clipboard?").arg(cells.size()).arg(rules.noun),
                          QStringLiteral("Paste"), MessageIcon::Question, DefaultAnswer::Yes))
        return NumberPasteOutcome::Declined;
    // The first change to the window's data; each return above leaves it untouched.
    rules.add(cells);
    return NumberPasteOutcome::Added;
}

void acceptNumberColumns(DocumentWindow& window, QWidget* target, NumberPasteRules rules)
{
    // Not a leak: the constructor gives the filter to `target`.
    new NumberPasteFilter(window, target, std::move(rules));
}

bool pasteNumbers(QWidget* target)
{
    // A null target or one without a filter gives null, and the paste is then an ordinary one.
    NumberPasteFilter* filter = filterOf(target);
    return filter != nullptr && filter->paste();
}

bool takesNumberColumns(const QWidget* target)
{
    return filterOf(target) != nullptr;
}

} // namespace tv
