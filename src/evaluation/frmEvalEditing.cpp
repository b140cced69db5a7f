/*
 * Keeps the alternatives held, the list of names and the tables in step. Add and Update build one
 * alternative from the entry boxes, screen a copy of the set and take it over only if the
 * screening succeeds, while Remove, the moves and Clear take the new set first and screen it
 * afterwards. Either way the evaluation is dropped, since it rests on the old set, and the list of
 * names is refilled last so that its rows match the indexes of alternatives_. A finished screening
 * goes through showScreening, which records the MARR text in screenedMarr_; showUnscreened empties
 * it.
 */
#include "evaluation/frmEval.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

#include "core/ArithmeticError.h"
#include "core/NumericText.h"
#include "evaluation/EvaluationTexts.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/QuotedText.h"

// The alternatives held: adding, mending, removing and ordering them, and the
// screening tables that follow each change.

namespace tv {

namespace {

const QString kEnterMarr = QStringLiteral("Please Enter MARR");
const QString kEnterName = QStringLiteral("Please Alternative Name");
const QString kNameWithoutBar = QStringLiteral("Please enter an Alternative Name without \"|\"");
const QString kRateNotFound = QStringLiteral(
    "Could not determine the interest rate (IRR) for the supplied cash flow. The alternative was not added.");
// What the rebuild says when the MARR it reads is no number.
const QString kMarrUnreadable = QStringLiteral("13");

std::string text(const QLineEdit* box)
{
    return box->text().toStdString();
}

// One line for each note, with no break at the end; no notes give an empty text. exportSources
// splits at the same character, so the two must change together.
QString joinedLines(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Checks in the order MARR, name, flows, rate, and stops at the first refusal with one message. It
// changes neither the boxes nor alternatives_, so a refused entry can be corrected and sent again.
// The MARR is checked here because takeAlternatives screens at it right afterwards.
std::optional<Alternative> frmEval::enteredAlternative(std::size_t others)
{
    if (!parseDouble(text(txtMARR_))) {
        dialogs().message(kEnterMarr, kAppTitle, MessageIcon::Information);
        return std::nullopt;
    }
    if (txtName_->text().isEmpty()) {
        dialogs().message(kEnterName, kAppTitle, MessageIcon::Information);
        return std::nullopt;
    }
    // The names head the grid columns, where "|" would split one into two.
    if (txtName_->text().contains(QLatin1Char('|'))) {
        dialogs().message(kNameWithoutBar, kAppTitle, MessageIcon::Information);
        return std::nullopt;
    }
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(lstCashFlow_->count()));
    for (int i = 0; i < lstCashFlow_->count(); ++i)
        entries.push_back(lstCashFlow_->item(i)->text().toStdString());
    // The index of the bad entry is also its period, since the list starts at period 0. With the
    // entries -1000, 300 and abc it is 2, and the message names period 2.
    if (const auto bad = firstNonNumericEntry(entries)) {
        const bool tooLarge = refusalOf(entries[*bad]) == NumberRefusal::OutOfRange;
        // The last two texts go in through one arg call, which fills %2 and %3 in a single pass.
        // With separate calls, an entry that itself contains "%3" would be filled in as if it were
        // part of the message.
        dialogs().message(QStringLiteral("Please enter valid cash flows: the entry for period %1, \"%2\", %3")
                              .arg(*bad)
                              .arg(quotedText(lstCashFlow_->item(static_cast<int>(*bad))->text()),
                                   tooLarge ? QStringLiteral("is out of range") : QStringLiteral("is not a number")),
                          kAppTitle, MessageIcon::Warning);
        return std::nullopt;
    }
    Alternative entered = makeAlternative(txtName_->text().toStdString(), entries, others);
    // Refused alone: the alternatives, the list and the boxes stay for a correction.
    if (!hasRateOfReturn(entered)) {
        dialogs().message(kRateNotFound, kAppTitle, MessageIcon::Warning);
        return std::nullopt;
    }
    findRates(entered);
    return entered;
}

// Any outcome but Done gets the message about the rate, as enteredAlternative has already refused
// a MARR that is no number. An ArithmeticError from the screening also leaves before anything has
// changed.
bool frmEval::takeAlternatives(std::vector<Alternative> next)
{
    // Screened before anything changes, so a screening that cannot be done changes nothing.
    const Screening screening = screenAlternatives(next, text(txtMARR_));
    if (screening.outcome != Screening::Outcome::Done) {
        dialogs().message(kRateNotFound, kAppTitle, MessageIcon::Warning);
        return false;
    }
    // The set is taken over before showScreening, which writes the retain flags into alternatives_
    // by index and builds its texts from it.
    alternatives_ = std::move(next);
    lstCashFlow_->clear();
    clearEvaluation();
    showScreening(screening);
    clearEntryFields();
    // Nothing stays chosen, so the buttons that act on a choice go off and the emptied boxes are
    // ready for a new entry.
    refillAlternativeList(std::nullopt);
    return true;
}

void frmEval::butAddClick()
{
    std::optional<Alternative> added = enteredAlternative(alternatives_.size());
    if (!added)
        return;
    std::vector<Alternative> next = alternatives_;
    // The step is named while the name is still there: the next line moves the alternative away.
    nameStep(QStringLiteral("Add %1").arg(QString::fromStdString(added->name)));
    next.push_back(std::move(*added));
    takeAlternatives(std::move(next));
}

void frmEval::butUpdateClick()
{
    const std::optional<std::size_t> selected = selectedAlternative();
    if (!selected)
        return;
    // The alternative being replaced does not count among the others: with 3 held, the new one is
    // made with 2 besides it. A selection exists here, so the size is at least 1 and the
    // subtraction cannot wrap.
    std::optional<Alternative> updated = enteredAlternative(alternatives_.size() - 1);
    if (!updated)
        return;
    nameStep(QStringLiteral("Update %1").arg(QString::fromStdString(updated->name)));
    std::vector<Alternative> next = alternatives_;
    // Takes the place of the old one, so the order, which the increments depend on, stays the
    // same.
    next[*selected] = std::move(*updated);
    takeAlternatives(std::move(next));
}

// Brings the chosen alternative back into the boxes and overwrites an entry begun there. With
// nothing chosen only the buttons change and the boxes keep their text.
void frmEval::lstAlternativesSelect()
{
    enableSelectionButtons();
    const std::optional<std::size_t> selected = selectedAlternative();
    if (!selected)
        return;
    // The alternative as it was entered: its name and its list, to mend and Update.
    const Alternative& chosen = alternatives_[*selected];
    txtName_->setText(QString::fromStdString(chosen.name));
    // An alternative keeps its list of flows, not the four values they may have come from. Old
    // values left here would seem to belong to the chosen one, so they are cleared.
    for (QLineEdit* box : {txtInitial_, txtAnnual_, txtSalvage_, txtLife_})
        box->clear();
    lstCashFlow_->clear();
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(chosen.entries.size()));
    for (const std::string& entry : chosen.entries)
        entries << QString::fromStdString(entry);
    lstCashFlow_->addItems(entries);
}

void frmEval::butRemoveClick()
{
    const std::optional<std::size_t> selected = selectedAlternative();
    if (!selected)
        return;
    // The name is read before the set changes; afterwards the same index would mean the next
    // alternative or none.
    const QString question = QStringLiteral("Remove the alternative %1?")
                                 .arg(quotedText(QString::fromStdString(alternatives_[*selected].name)));
    if (!dialogs().askYesNo(question, QStringLiteral("Remove"), MessageIcon::Question, DefaultAnswer::No))
        return;
    nameStep(QStringLiteral("Remove %1").arg(QString::fromStdString(alternatives_[*selected].name)));
    std::vector<Alternative> next = alternatives_;
    next.erase(next.begin() + static_cast<std::ptrdiff_t>(*selected));
    changeAlternatives(std::move(next), std::nullopt);
}

void frmEval::butMoveUpClick()
{
    const std::optional<std::size_t> selected = selectedAlternative();
    if (!selected || *selected == 0)
        return;
    nameStep(QStringLiteral("Move Up %1").arg(QString::fromStdString(alternatives_[*selected].name)));
    std::vector<Alternative> next = alternatives_;
    // With A, B, C held and B chosen, index 1, the swap gives B, A, C, and index 0 is passed on so
    // that B stays chosen and can be moved again.
    std::swap(next[*selected - 1], next[*selected]);
    changeAlternatives(std::move(next), *selected - 1);
}

void frmEval::butMoveDownClick()
{
    const std::optional<std::size_t> selected = selectedAlternative();
    // Written as an addition so that no unsigned size is reduced. The last of 3 has index 2, and 2
    // + 1 >= 3 ends the move before the swap could reach past the end.
    if (!selected || *selected + 1 >= alternatives_.size())
        return;
    nameStep(QStringLiteral("Move Down %1").arg(QString::fromStdString(alternatives_[*selected].name)));
    std::vector<Alternative> next = alternatives_;
    std::swap(next[*selected], next[*selected + 1]);
    changeAlternatives(std::move(next), *selected + 1);
}

// The shared path of Remove, the moves and Clear. The rebuild reads alternatives_, so the new set
// goes in first, and `selected` is an index into that new set, not the old one.
void frmEval::changeAlternatives(std::vector<Alternative> next, std::optional<std::size_t> selected)
{
    alternatives_ = std::move(next);
    // The increments compare the alternatives in their order: an evaluation
    // of another order or of other alternatives is gone until Evaluate.
    clearEvaluation();
    rebuildAlternativeTables();
    refillAlternativeList(selected);
}

// A row of the list serves as an index into alternatives_, which holds because
// refillAlternativeList writes the names in the same order. The range check covers a list and a
// set that differ in length.
std::optional<std::size_t> frmEval::selectedAlternative() const
{
    const QList<QListWidgetItem*> chosen = lstAlternatives_->selectedItems();
    if (chosen.isEmpty())
        return std::nullopt;
    const int row = lstAlternatives_->row(chosen.front());
    if (row < 0 || static_cast<std::size_t>(row) >= alternatives_.size())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void frmEval::refillAlternativeList(std::optional<std::size_t> selected)
{
    {
        // Refilled, not chosen by a person: the boxes keep what they show.
        const QSignalBlocker quiet(lstAlternatives_);
        lstAlternatives_->clear();
        QStringList names;
        names.reserve(static_cast<qsizetype>(alternatives_.size()));
        for (const Alternative& alternative : alternatives_)
            names << QString::fromStdString(alternative.name);
        lstAlternatives_->addItems(names);
        // An index past the end leaves nothing chosen, as an empty one does.
        if (selected && *selected < alternatives_.size())
            lstAlternatives_->setCurrentRow(static_cast<int>(*selected));
    }
    // With the signals blocked, lstAlternativesSelect did not run, so the buttons are brought up
    // to date by hand.
    enableSelectionButtons();
}

// The first alternative cannot move up nor the last one down. With 3 held and index 0 chosen, only
// Move Up is off among the four; with a single one held, both moves are off.
void frmEval::enableSelectionButtons()
{
    const std::optional<std::size_t> selected = selectedAlternative();
    butUpdate_->setEnabled(selected.has_value());
    butRemove_->setEnabled(selected.has_value());
    butMoveUp_->setEnabled(selected && *selected > 0);
    butMoveDown_->setEnabled(selected && *selected + 1 < alternatives_.size());
}

// Empties the set after a question that states how many would go. The MARR and the entry boxes
// keep their contents.
void frmEval::butClearClick()
{
    const auto count = alternatives_.size();
    if (count > 0) {
        const QString question = count == 1 ? QStringLiteral("Clear 1 alternative?")
                                            : QStringLiteral("Clear all %1 alternatives?").arg(count);
        if (!dialogs().askYesNo(question, QStringLiteral("Clear"), MessageIcon::None))
            return;
        nameStep(QStringLiteral("Clear"));
        changeAlternatives({}, std::nullopt);
        return;
    }
    // Nothing held, nothing changed: the tables are screened again all the same.
    clearEvaluation();
    rebuildAlternativeTables();
}

void frmEval::showUnscreened()
{
    theGrid_->cutToHeader();
    gridAnalysis_->cutToHeader();
    lblRatesNote_->clear();
    lblRatesNote_->setToolTip(QString());
    screenedMarr_.reset();
    // Bars separate columns, so n alternatives need n - 1 of them: 3 give "||", and 1 gives an
    // empty text. Zero is treated apart, because 0 - 1 on an unsigned size would wrap to a huge
    // count.
    const QString columns(alternatives_.empty() ? 0 : static_cast<qsizetype>(alternatives_.size() - 1),
                          QLatin1Char('|'));
    theGrid_->setFormatString(columns);
    gridAnalysis_->setFormatString(columns);
}

// Screens again only if the text differs from that of the tables, so Enter on an unchanged MARR
// keeps the evaluation. Texts are compared, not numbers: going from 10 to 10.0 counts as a change.
// With nothing screened, screenedMarr_ is empty and equals no text, so each finished edit tries
// again.
void frmEval::marrTakesEffect()
{
    if (alternatives_.empty() || screenedMarr_ == text(txtMARR_))
        return;
    clearEvaluation();
    showHeldAlternatives();
}

void frmEval::showHeldAlternatives()
{
    Screening screening;
    try {
        screening = screenAlternatives(alternatives_, text(txtMARR_));
    } catch (const ArithmeticError&) {
        // A MARR at which these alternatives cannot be screened: the tables
        // wait for another, as with a MARR that is no number.
        screening.outcome = Screening::Outcome::MarrNotNumber;
    }
    if (screening.outcome == Screening::Outcome::Done)
        showScreening(screening);
    else
        showUnscreened();
}

// Empties the tables before it screens, so that no figures of the previous set stay if the
// screening cannot be done. Unlike showHeldAlternatives it tells the user why, as it follows a
// command on the alternatives.
void frmEval::rebuildAlternativeTables()
{
    theGrid_->cutToHeader();
    gridAnalysis_->cutToHeader();
    lblRatesNote_->clear();
    screenedMarr_.reset();

    const Screening screening = screenAlternatives(alternatives_, text(txtMARR_));
    if (screening.outcome == Screening::Outcome::MarrNotNumber) {
        // One untitled column per alternative, and nothing in them.
        showUnscreened();
        dialogs().message(kMarrUnreadable, kAppTitle, MessageIcon::None);
        return;
    }
    if (screening.outcome == Screening::Outcome::RateNotFound) {
        // Add refuses such an alternative, so none is ever held.
        dialogs().message(kRateNotFound, kAppTitle, MessageIcon::Warning);
        return;
    }
    showScreening(screening);
}

// Expects a screening made from alternatives_ as they are now and at the MARR now in the box:
// results are matched by index, and the MARR recorded is read from the box, not from the
// screening.
void frmEval::showScreening(const Screening& screening)
{
    applyScreening(alternatives_, screening);
    const ScreeningTexts texts = screeningTexts(alternatives_, screening);
    screenedMarr_ = text(txtMARR_);
    theGrid_->cutToHeader();
    gridAnalysis_->cutToHeader();
    const QString header = QString::fromStdString(texts.header);
    theGrid_->setFormatString(header);
    gridAnalysis_->setFormatString(header);
    // The grid keeps the flows it shows, not the texts they were typed as.
    auto shown = std::make_shared<std::vector<Alternative>>();
    shown->reserve(alternatives_.size());
    for (const Alternative& alternative : alternatives_) {
        Alternative flows;
        flows.flows = alternative.flows;
        flows.flowCount = alternative.flowCount;
        shown->push_back(std::move(flows));
    }
    // The row count is the largest number of flows among the alternatives: with 4 and 6 flows the
    // grid gets 6 rows, and flowCellText is also asked for the rows past the shorter one's end.
    theGrid_->setBulkRows(screening.longest, [shown](int row, int column) {
        return QString::fromStdString(flowCellText(*shown, row, column));
    });
    // The order of these four rows is fixed by the row labels set in the constructor.
    gridAnalysis_->addRow(QString::fromStdString(texts.rateRow));
    gridAnalysis_->addRow(QString::fromStdString(texts.retainRow));
    gridAnalysis_->addRow(QString::fromStdString(texts.presentWorthRow));
    gridAnalysis_->addRow(QString::fromStdString(texts.annualWorthRow));
    // Several rates need more room than a heading gives.
    for (std::size_t c = 0; c < screening.results.size(); ++c)
        if (screening.results[c].ratesPercent.size() > 1)
            gridAnalysis_->resizeColumnToContents(static_cast<int>(c));
    lblRatesNote_->setText(joinedLines(texts.notes));
    // Many notes run past the label's lines; the tip holds them all.
    lblRatesNote_->setToolTip(lblRatesNote_->text());
}

// Empties evaluatedMarr_ together with the grids and texts, so it never names a MARR for results
// no longer on view. The screening tables are left alone; callers refresh those themselves.
void frmEval::clearEvaluation()
{
    evaluatedMarr_.reset();
    for (FlexGrid* grid : {gridEval_, gridEvalAnalysis_}) {
        grid->setFormatString(QString());
        grid->cutToHeader();
        grid->addRow(QString());
    }
    txtResult_->clear();
    lblPresentWorth_->clear();
}

// Leaves the MARR, which applies to all alternatives, and the flow list, which takeAlternatives
// clears itself. The focus goes to the name, where the next entry begins.
void frmEval::clearEntryFields()
{
    txtName_->clear();
    txtInitial_->clear();
    txtAnnual_->clear();
    txtSalvage_->clear();
    txtLife_->clear();
    txtName_->setFocus();
}

} // namespace tv
