#pragma once

// What the benchmarks and the probes share: a Dialogs double that answers
// from a queue and counts messages, and readings of the process's memory.
#include <deque>
#include <memory>
#include <string>

#include <QString>

#include "platform/Dialogs.h"

class QWidget;

namespace tv::bench {

// No message is expected while measuring; one means a broken benchmark, so
// the messages are kept for the benchmark to report.
class QueuedDialogs : public Dialogs {
public:
    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, MessageIcon icon,
                  DefaultAnswer byDefault = DefaultAnswer::Yes) override;
    Button ask(const QString& text, const QString& title, MessageIcon icon, const std::vector<Button>& buttons,
               Button defaultButton, Button escapeButton) override;
    SaveSelection askSaveSelected(const QString& text, const QString& title,
                                  const std::vector<WorkToSave>& windows) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultAnswer) override;
    QString openFileName(const QString& filter, const QString& proposedName) override;
    QString saveFileName(const QString& filter, const QString& proposedName) override;
    std::unique_ptr<PrintJob> choosePrinter() override;

    void answerOpenFile(const QString& path) { openFiles_.push_back(path); }
    void answerSaveFile(const QString& path) { saveFiles_.push_back(path); }
    // Once the queued names are used, every save dialog answers this name; none set: cancelled.
    void answerSaveFiles(const QString& path) { saveFile_ = path; }
    int messages() const { return messages_; }
    const QString& lastMessage() const { return lastMessage_; }

private:
    std::deque<QString> openFiles_;
    std::deque<QString> saveFiles_;
    QString saveFile_;
    int messages_ = 0;
    QString lastMessage_;
};

// Kilobytes from /proc/self/status ("VmRSS", "VmHWM"); 0 where unknown.
long statusKilobytes(const std::string& key);

// Paints the widget as the screen would and returns something the compiler
// cannot drop.
qint64 paintNow(QWidget* widget);

// Drops the offscreen platform's notice that it cannot pass size hints on; it
// is printed for every new window and says nothing about the figures.
void quietOffscreenNotices();

} // namespace tv::bench
