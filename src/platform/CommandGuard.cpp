#include "platform/CommandGuard.h"

#include <exception>

#include <QString>

#include "core/ArithmeticError.h"
#include "platform/Dialogs.h"

namespace tv {

namespace {

QString sentence(const QString& lead, const char* reason)
{
    QString text = lead;
    const QString why = QString::fromUtf8(reason ? reason : "").trimmed();
    if (!why.isEmpty()) {
        text += QStringLiteral(": ") + why;
        if (!why.endsWith(QLatin1Char('.')))
            text += QLatin1Char('.');
    } else {
        text += QLatin1Char('.');
    }
    return text;
}

} // namespace

bool runGuarded(Dialogs& dialogs, const std::function<void()>& command)
{
    // Whatever goes wrong, the message must not throw out of here either:
    // this is the last stop before a Qt event handler.
    QString text;
    try {
        command();
        return true;
    } catch (const ArithmeticError& e) {
        text = sentence(QStringLiteral("The calculation could not be completed"), e.what());
    } catch (const std::exception& e) {
        text = sentence(QStringLiteral("The command could not be completed"), e.what());
    } catch (...) {
        text = QStringLiteral("The command could not be completed.");
    }
    try {
        dialogs.message(text, kAppTitle, MessageIcon::Warning);
    } catch (...) {
        // Nothing more can be told to the user.
    }
    return false;
}

} // namespace tv
