#include "shell/ManualPages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextDocument>

// The pages live in this static library; its resources are registered by
// hand, once, before the first page is read.
static void registerManualResources()
{
    Q_INIT_RESOURCE(manual);
}

namespace tv {

namespace {

void ensureManual()
{
    static const bool registered = [] {
        registerManualResources();
        return true;
    }();
    (void)registered;
}

const QString kManualFolder = QStringLiteral(":/manual/");

struct PageText {
    QString title;
    QString plain;
};

// The pages never change while the program runs; each is read once.
const PageText& pageText(const QString& page)
{
    ensureManual();
    static QHash<QString, PageText> texts;
    auto found = texts.find(page);
    if (found != texts.end())
        return *found;
    QFile file(kManualFolder + page);
    QTextDocument document;
    if (file.open(QIODevice::ReadOnly))
        document.setHtml(QString::fromUtf8(file.readAll()));
    return *texts.insert(page, {document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()});
}

} // namespace

QUrl manualUrl(const QString& page)
{
    ensureManual();
    return QUrl(QStringLiteral("qrc:/manual/") + page);
}

QStringList manualPages()
{
    ensureManual();
    return QDir(kManualFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QString manualPageTitle(const QString& page)
{
    return pageText(page).title;
}

QStringList manualPagesContaining(const QString& text)
{
    QStringList pages;
    if (text.trimmed().isEmpty())
        return pages;
    for (const QString& page : manualPages()) {
        if (pageText(page).plain.contains(text.trimmed(), Qt::CaseInsensitive))
            pages << page;
    }
    return pages;
}

} // namespace tv
