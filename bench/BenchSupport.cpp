/*
 * Lets windows run with nobody at the screen: each dialog call returns at once, declining or
 * cancelling unless a file name was set for it. Messages and questions raise one shared counter
 * and overwrite the last text, while file and printer choices leave both alone, so a caller can
 * tell an unexpected message from a planned choice. The free functions read memory figures, force
 * a paint and filter Qt's log.
 */
#include "BenchSupport.h"

#include <cstdio>
#include <fstream>

#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

#include "platform/PrintJob.h"

namespace tv::bench {

void QueuedDialogs::message(const QString& text, const QString&, MessageIcon)
{
    ++messages_;
    lastMessage_ = text;
}

bool QueuedDialogs::askYesNo(const QString& text, const QString&, MessageIcon, DefaultAnswer)
{
    ++messages_;
    lastMessage_ = text;
    return false;
}

Button QueuedDialogs::ask(const QString& text, const QString&, MessageIcon, const std::vector<Button>&, Button,
                          Button escapeButton)
{
    ++messages_;
    lastMessage_ = text;
    return escapeButton;
}

SaveSelection QueuedDialogs::askSaveSelected(const QString& text, const QString&,
                                             const std::vector<WorkToSave>& windows)
{
    ++messages_;
    lastMessage_ = text;
    return SaveSelection{Button::Cancel, std::vector<bool>(windows.size(), false)};
}

QString QueuedDialogs::inputBox(const QString& prompt, const QString&, const QString&)
{
    ++messages_;
    lastMessage_ = prompt;
    return {};
}

QString QueuedDialogs::openFileName(const QString&, const QString&)
{
    if (openFiles_.empty())
        return {};
    QString path = openFiles_.front();
    openFiles_.pop_front();
    return path;
}

QString QueuedDialogs::saveFileName(const QString&, const QString&)
{
    if (saveFiles_.empty())
        return saveFile_;
    QString path = saveFiles_.front();
    saveFiles_.pop_front();
    return path;
}

std::unique_ptr<PrintJob> QueuedDialogs::choosePrinter()
{
    return nullptr;
}

long statusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon in the compared text keeps a key from matching a longer name that begins with it.
    // stol skips the blanks and stops at the unit, so "VmRSS:   5120 kB" gives 5120.
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stol(line.substr(key.size() + 1));
    return 0;
}

qint64 paintNow(QWidget* widget)
{
    const QPixmap shown = widget->grab();
    return shown.cacheKey();
}

namespace {

QtMessageHandler previousHandler = nullptr;

void filterNotices(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

void quietOffscreenNotices()
{
    // Call this once: a second call would store filterNotices as its own predecessor, and a
    // forwarded message would then recurse without end.
    previousHandler = qInstallMessageHandler(filterNotices);
}

} // namespace tv::bench
