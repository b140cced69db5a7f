#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "HostileInputs.h"
#include "RandomDialogs.h"
#include "shell/DocumentKinds.h"

namespace tv {
class DocumentWindow;
class frmMain;
} // namespace tv

namespace tv::test {

struct SessionOptions {
    QString name; // names the session in its log
    std::vector<DocKind> kinds; // the kinds of window it works in; the first opens at the start
    bool wholeProgram = false; // also every Analysis command, the Window menu, closing and minimising
    std::uint64_t seed = 0;
    int steps = 0;
};

// The seed of a named session: TIMEVAL_SESSION_SEED when it is set, else a
// fixed one, mixed with the name so each session takes its own path.
std::uint64_t baseSessionSeed();
std::uint64_t sessionSeed(const QString& name);
// TIMEVAL_SESSION_STEPS when it is set, else the given default.
int sessionSteps(int defaultSteps);

// Drives a main window and its document windows through random commands:
// clicks, keys, texts from the hostile table, Save, Print and Open, with
// dialogs answered at random. After every step it checks that no text shows
// an infinity or NaN, that grids and counts agree with the windows' data and
// that the program still responds. On a broken rule it prints the seed and
// every step so far.
class RandomSession : public SessionAnswers {
public:
    explicit RandomSession(SessionOptions options);
    ~RandomSession() override;

    // Runs every step; false (after printing the log) when a rule broke.
    bool run();
    const QStringList& violations() const { return violations_; }
    int stepsRun() const { return step_; }
    // How far the session got in each window ("cash flow periods 33, ...").
    QString reach() const;

    // SessionAnswers
    std::uint64_t below(std::uint64_t n) override;
    QString inputAnswer(const QString& defaultAnswer) override;
    QString openFileAnswer() override;
    QString saveFileAnswer() override;
    void note(const QString& line) override;
    void violation(const QString& what) override;

private:
    struct Action {
        QString description;
        std::function<void()> perform;
    };
    struct HostileFile {
        QString path;
        std::optional<DocKind> kind; // the window kind its tag names, if any
    };

    QString chooseSaveName();
    QString chooseOpenName();
    void createFiles();
    void writeFile(const QString& name, const QByteArray& bytes, std::optional<DocKind> kind);
    QString mutatedCopy(const QString& path);
    std::vector<QString> savedFiles() const;
    bool fileAllowed(std::optional<DocKind> kind) const;

    bool chance(int percent);
    const HostileText& pickText(bool typed = true);
    Action chooseAction();
    std::optional<Action> clickButton(DocumentWindow& w);
    std::optional<Action> clickOption(DocumentWindow& w);
    std::optional<Action> typeText(DocumentWindow& w);
    std::optional<Action> setText(DocumentWindow& w);
    std::optional<Action> pressKey(DocumentWindow& w);
    std::optional<Action> pressKeyOnFocus(DocumentWindow& w);
    std::optional<Action> chooseInList(DocumentWindow& w);
    std::optional<Action> scroll(DocumentWindow& w);
    std::optional<Action> recipe(DocumentWindow& w);
    std::optional<Action> undoOrRedo(DocumentWindow& w);
    void undoEveryStep(DocumentWindow& w);
    Action documentCommand();
    Action newWindow(DocKind kind);
    void makeRoomForAWindow();
    std::optional<Action> closeWindow();
    Action exitProgram();
    void checkClosing(const QPointer<DocumentWindow>& window, bool heldWork, const QString& before,
                      bool modifiedBefore);
    std::optional<Action> windowCommand();

    DocumentWindow* target() const;
    void adoptNewWindows();
    void checkInvariants();
    void printLog() const;
    void startWatchdog();
    void stopWatchdog();

    SessionOptions options_;
    std::mt19937_64 rng_;
    std::mt19937_64 checkRng_;
    QTemporaryDir dir_;
    QString savedDir_;
    std::vector<HostileFile> hostileFiles_;
    int mutations_ = 0;

    RandomDialogs dialogs_;
    std::unique_ptr<frmMain> main_;
    std::vector<QPointer<DocumentWindow>> adopted_;
    // What each window with a history held as its history began (made
    // empty, or opened from a file): undoing every step comes back to it.
    std::vector<std::pair<QPointer<DocumentWindow>, std::string>> origins_;
    // Benefit/cost windows whose Results ran in this step, with the grid's
    // row count before the step.
    std::vector<std::pair<QPointer<DocumentWindow>, int>> resultsRun_;

    // Files this session saved, with what they keep, and the Save and Open of
    // the step under way.
    struct SavedFile {
        QByteArray bytes;
        DocKind kind;
        QString content;
    };
    std::map<QString, SavedFile> saved_;
    // What each file read so far gave: the same bytes must give the same window.
    std::map<QByteArray, QString> opened_;
    std::optional<std::pair<QString, std::pair<DocKind, QString>>> pendingSave_;
    QString pendingOpen_;
    std::array<int, kDocKindCount> countersBefore_{};
    void checkSaveAndOpen();

    int exits_ = 0; // how often the program would have ended
    int step_ = 0;
    QStringList violations_;
    std::map<std::string, int> peaks_;

    mutable std::mutex logMutex_;
    std::vector<std::string> log_;

    std::thread watchdog_;
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool watchStop_ = false;
    std::atomic<int> watchedStep_{0};
};

} // namespace tv::test
