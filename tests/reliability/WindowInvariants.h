#pragma once

#include <functional>
#include <optional>
#include <random>

#include <QString>

#include "shell/DocumentKinds.h"

class QWidget;

namespace tv {
class DocumentWindow;
class frmMain;
} // namespace tv

namespace tv::test {

// Where broken rules go, and the random numbers used to pick the grid rows a
// check reads (kept apart from the session's own, so checks never change
// which commands a seed gives).
struct CheckContext {
    std::mt19937_64& rng;
    std::function<void(const QString&)> report;
    // How far a session got: the largest value seen of each measure.
    std::function<void(const char* measure, int value)> peak = [](const char*, int) {};
};

// Every text a person can see in the widget and its children: no infinity or
// NaN; every grid has its header row.
void checkVisibleTexts(QWidget& root, CheckContext& context);

// The rules of one kind of document window: counts within their limits,
// grids consistent with the window's data, states that go together.
void checkDocumentWindow(DocumentWindow& window, CheckContext& context);

// What an analysis file of this window keeps, as one text: equal texts mean
// a saved and reopened window holds the same analysis. Texts are taken as a
// file line gives them back (8-bit characters, a carriage return as a blank).
// Empty for kinds without files.
std::optional<QString> fileContent(DocumentWindow& window);

// The main window's counters and lists of windows.
void checkMainWindow(frmMain& main, CheckContext& context);

} // namespace tv::test
