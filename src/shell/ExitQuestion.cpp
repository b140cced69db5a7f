/*
 * Gathers the windows that hold work and takes one of three ways: with none the program may end at
 * once, a single one asks its own close question, and several share one list whose answer is then
 * carried out window by window.
 */
#include "shell/ExitQuestion.h"

#include <vector>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/Dialogs.h"
#include "platform/DocumentWindow.h"

namespace tv {

namespace {

// Both pointers become null when their object is destroyed, so a window that goes away during a
// question or a save is noticed.
struct Held {
    QPointer<QMdiSubWindow> sub;
    QPointer<DocumentWindow> window;
};

// The list is checked as well, because a frame can have left the area while its object still
// exists.
bool stillOpen(QMdiArea& area, const Held& held)
{
    return held.sub && held.window && area.subWindowList().contains(held.sub.data());
}

QString listQuestion(std::size_t count)
{
    return QStringLiteral("%1 windows have unsaved changes. Save the checked ones before TIMEVAL ends?")
        .arg(QString::number(count));
}

} // namespace

bool confirmEndOfWork(QMdiArea& area, Dialogs& dialogs)
{
    std::vector<Held> held;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder)) {
        auto* window = qobject_cast<DocumentWindow*>(sub->widget());
        if (window && window->holdsWork())
            held.push_back({sub, window});
    }
    if (held.empty())
        return true;
    if (held.size() == 1) {
        // The question is about the window in front.
        area.setActiveSubWindow(held.front().sub);
        return held.front().window->confirmClose();
    }

    std::vector<WorkToSave> listed;
    listed.reserve(held.size());
    // Kept in the order of `held`: index k means the same window in held, listed and answer.save.
    for (const Held& h : held)
        listed.push_back({h.window->caption(), h.window->documentState() != nullptr});
    const SaveSelection answer = dialogs.askSaveSelected(listQuestion(held.size()), kAppTitle, listed);
    if (answer.button == Button::Discard)
        return true;
    if (answer.button != Button::Save)
        return false;
    for (std::size_t k = 0; k < held.size(); ++k) {
        if (k >= answer.save.size() || !answer.save[k] || !listed[k].savable)
            continue;
        // A window closed meanwhile (by a message's focus change) has nothing left to save.
        if (!stillOpen(area, held[k]))
            continue;
        area.setActiveSubWindow(held[k].sub);
        held[k].window->miSave();
        // Whether the save worked is read from the window itself. If the second of three checked
        // windows still holds work, the third is not tried.
        if (stillOpen(area, held[k]) && held[k].window->holdsWork())
            return false;
    }
    return true;
}

} // namespace tv
