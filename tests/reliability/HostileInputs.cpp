/*
 * Supplies the texts that random sessions type, set or answer with, and the text helpers their
 * checks and logs share. The table is built once and handed out by reference, and describeText
 * searches the same table to replace a known long text with its label. The infinity and NaN search
 * works on whole runs of letters, so it can be applied to captions and sentences as well as to
 * numbers.
 */
#include "HostileInputs.h"

#include <QStringList>

namespace tv::test {

namespace {

// An empty label makes the log show the text itself, and the false keeps the entry out of the
// draws that want ordinary values only.
HostileText plain(const char* text)
{
    return {QString::fromUtf8(text), {}, false};
}

HostileText ordinary(const char* text)
{
    return {QString::fromUtf8(text), {}, true};
}

std::vector<HostileText> buildTable()
{
    QString digits300;
    // Thirty rounds of ten digits reach exactly 300; the truncation below keeps that length should
    // the block ever be changed to one that does not divide it.
    while (digits300.size() < 300)
        digits300 += QStringLiteral("1234567890");
    digits300.truncate(300);

    std::vector<HostileText> table = {
        plain(""),
        plain(" "),
        plain("   "),
        plain("1e400"),
        plain("-1e400"),
        plain("1e-400"),
        plain("1e308"),
        plain("-1e308"),
        plain("-0"),
        plain("1.2.3"),
        plain("0"),
        plain("-100"),
        plain("32767"),
        plain("32768"),
        plain("-32769"),
        plain("2730"),
        plain("922337203685477.5807"),
        plain("922337203685478"),
        plain("1E+15"),
        {digits300, QStringLiteral("<a 300-digit number>"), false},
        {QStringLiteral("-") + digits300, QStringLiteral("<a negative 300-digit number>"), false},
        plain("abc"),
        plain("10%"),
        plain("100,000"),
        plain("$5"),
        plain("0x1A"),
        plain("1e"),
        plain("."),
        plain("-"),
        plain("+5"),
        plain(" 12 "),
        plain("2.5"),
        plain("3.5"),
        // Words a lax number reader takes for an infinity or a NaN; the
        // trailing letter keeps the typed text itself from looking like one.
        {QStringLiteral("infq"), {}, false, true},
        {QStringLiteral("-INFz"), {}, false, true},
        {QStringLiteral("nanq"), {}, false, true},
        plain("a|b"),
        plain("a\tb"),
        plain("x\r\ny"),
        plain("\xc3\xbc\xe2\x82\xac"), // u-umlaut, euro sign
        {QString(10000, QLatin1Char('7')), QStringLiteral("<10000 x '7'>"), false},
        {QString(10000, QLatin1Char('w')), QStringLiteral("<10000 x 'w'>"), false},
        plain("\t5\n"),
        ordinary("10"),
        ordinary("-1000"),
        ordinary("300"),
        ordinary("3"),
        ordinary("5"),
        ordinary("12"),
        ordinary("1"),
        ordinary("2"),
        ordinary("4"),
        ordinary("7"),
        ordinary("20"),
        ordinary("100"),
        ordinary("500"),
        ordinary("1000"),
        ordinary("-200"),
        ordinary("8000"),
        ordinary("100000"),
        ordinary("0.5"),
        ordinary("15"),
        ordinary("A"),
        ordinary("B"),
    };
    return table;
}

} // namespace

const std::vector<HostileText>& hostileTexts()
{
    // Built on the first call and never changed afterwards, so pointers and references to its
    // entries stay valid between calls.
    static const std::vector<HostileText> table = buildTable();
    return table;
}

bool isEntryField(const QString& objectName)
{
    static const QStringList names = {
        QStringLiteral("txtInterest"),    QStringLiteral("txtCashFlow"),     QStringLiteral("txtDB"),
        QStringLiteral("txtInitialCost"), QStringLiteral("txtSalvageValue"), QStringLiteral("txtPeriods"),
        QStringLiteral("txtMV"),          QStringLiteral("txtAE"),           QStringLiteral("txtTMC"),
        QStringLiteral("txtMARR"),        QStringLiteral("txtName"),         QStringLiteral("txtInitial"),
        QStringLiteral("txtAnnual"),      QStringLiteral("txtSalvage"),      QStringLiteral("txtLife"),
        QStringLiteral("txtBenefits"),    QStringLiteral("txtCosts"),        QStringLiteral("txtLoan"),
        QStringLiteral("txtYears"),
    };
    // The match is exact and case-sensitive, so a field that is renamed has to be renamed in this
    // list too.
    return names.contains(objectName);
}

QString describeText(const QString& text)
{
    // Only a text equal to the whole entry gets the label; once a character is added or removed,
    // it is shown quoted and shortened like any other.
    for (const HostileText& entry : hostileTexts()) {
        if (!entry.label.isEmpty() && entry.text == text)
            return entry.label;
    }
    QString shown;
    // The limit counts characters of the original text, before escaping, so the quoted part can
    // come out longer than 80.
    const qsizetype limit = 80;
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\t'))
            shown += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            shown += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            shown += QStringLiteral("\\n");
        else if (c == QLatin1Char('"'))
            shown += QStringLiteral("\\\"");
        else if (c.unicode() < 0x20)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    QString result = QLatin1Char('"') + shown + QLatin1Char('"');
    // The suffix gives the full length: a text of 200 characters shows its first 80 and then
    // "...(200 characters)".
    if (text.size() > limit)
        result += QStringLiteral("...(%1 characters)").arg(text.size());
    return result;
}

bool hasInfOrNanWord(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (!text[i].isLetter()) {
            ++i;
            continue;
        }
        // Take the whole run of letters starting here. In "12nan5" the digits end the run and
        // "nan" is found, while "nanq" is one run of four letters and does not match.
        qsizetype end = i;
        while (end < n && text[end].isLetter())
            ++end;
        const qsizetype length = end - i;
        // The three words sought have 3 or 8 letters, so runs of other lengths need no copy and no
        // comparison.
        if (length == 3 || length == 8) {
            const QString word = text.mid(i, length).toLower();
            if (word == QLatin1String("inf") || word == QLatin1String("nan") || word == QLatin1String("infinity"))
                return true;
        }
        // Going on behind the run, not at its next letter, is what keeps the "nan" in "Financial"
        // from being found.
        i = end;
    }
    return false;
}

} // namespace tv::test
