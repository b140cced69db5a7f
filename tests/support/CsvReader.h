#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

namespace tv::test {

// An RFC 4180 reader written apart from the writer, so a test reads back
// what a spreadsheet would: records end with CR LF (a lone LF is taken too),
// quoted fields may hold commas, quotes (doubled) and line ends. Empty when
// the text is not well formed (a quote inside an unquoted field, an
// unterminated quote, text after a closing quote).
inline std::optional<std::vector<QStringList>> readCsv(const std::string& utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool fieldStarted = false;
    auto endField = [&] {
        record << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        records.push_back(record);
        record.clear();
    };
    while (i < n) {
        const QChar c = text[i];
        if (!fieldStarted && field.isEmpty() && c == QLatin1Char('"')) {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            fieldStarted = true;
            if (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
                return std::nullopt;
            continue;
        }
        if (c == QLatin1Char(',')) {
            endField();
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
            endRecord();
            i += 2;
            continue;
        }
        if (c == QLatin1Char('\n')) {
            endRecord();
            ++i;
            continue;
        }
        if (c == QLatin1Char('"') || fieldStarted)
            return std::nullopt;
        field += c;
        ++i;
    }
    if (!field.isEmpty() || !record.isEmpty() || fieldStarted)
        endRecord();
    return records;
}

} // namespace tv::test
