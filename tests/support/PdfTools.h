#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

namespace tv::test {

// Runs a poppler tool on PDF bytes; the tool's output, or empty with a
// failure recorded when the tool is missing or refuses the file.
inline QString runPdfTool(const QString& tool, const QByteArray& pdf, const QStringList& extra = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return QString();
    file.close();
    QProcess process;
    QStringList arguments = extra;
    arguments << path;
    if (tool == QLatin1String("pdftotext"))
        arguments << QStringLiteral("-");
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, in reading order (pdftotext -layout), with
// ligatures the font drew (fi, fl) given back as their letters.
inline QString pdfText(const QByteArray& pdf)
{
    return runPdfTool(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-layout")})
        .normalized(QString::NormalizationForm_KC);
}

// The page count pdfinfo reads; -1 when it cannot read the file.
inline int pdfPages(const QByteArray& pdf)
{
    const QString info = runPdfTool(QStringLiteral("pdfinfo"), pdf);
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The page size in points as pdfinfo gives it ("595.276 x 841.89 pts (A4)").
inline QString pdfPageSize(const QByteArray& pdf)
{
    const QString info = runPdfTool(QStringLiteral("pdfinfo"), pdf);
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]+)")).match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace tv::test
