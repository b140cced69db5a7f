#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tv {

// The manual shipped in the program's resources: one HTML page per window
// kind, the file formats, the keys and the contents page.
inline const QString kManualContents = QStringLiteral("index.html");

// The resource address of a page ("cashflow.html", "keys.html#main").
QUrl manualUrl(const QString& page);
// Every page's file name, in name order.
QStringList manualPages();
// A page's title, from its <title>.
QString manualPageTitle(const QString& page);
// The pages whose text (not their markup) holds `text`, ignoring case, in
// name order.
QStringList manualPagesContaining(const QString& text);

} // namespace tv
