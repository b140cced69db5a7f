#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/ChartData.h"
#include "platform/Exports.h"
#include "platform/ReportTable.h"

class QMenuBar;
class QTabWidget;

namespace tv {

class ChartPane;
class Dialogs;
class DocumentWindow;
class ReportWriter;

// One chart of an analysis, drawn from the analysis window's data as it is
// when asked.
struct ChartPage {
    QString title; // "Present worth profile"
    std::function<ChartData()> data;
    // Controls or a table beside the chart; the charts window takes it.
    QWidget* side = nullptr;
    // The tables the page shows beside its chart: its CSV and its report
    // carry them after the chart.
    std::function<std::vector<ReportTable>()> tables;
};

// A chart on paper: its title, the chart as wide as the page, then its tables.
void writeChart(ReportWriter& writer, const QString& title, const ChartData& data,
                const std::vector<ReportTable>& tables = {});

// The charts of one analysis window, a tab each, in a window of their own
// that belongs to it: it goes when the analysis window goes, and each
// chart follows the analysis at once (every change of its work, and what
// it tells through chartDataChanged). Its File menu exports and prints the
// chart shown.
class ChartsWindow : public QWidget {
    Q_OBJECT
public:
    // The size a chart is laid out at on paper, in pixels.
    static constexpr int kPaperWidth = 720;
    static constexpr int kPaperHeight = 450;

    ChartsWindow(DocumentWindow& owner, std::vector<ChartPage> pages);
    ~ChartsWindow() override;

    // The charts window of `owner`, made from `pages()` the first time,
    // shown and brought to the front.
    static ChartsWindow* showFor(DocumentWindow& owner, const std::function<std::vector<ChartPage>()>& pages);
    // The charts window of `owner` if it has one.
    static ChartsWindow* of(const DocumentWindow& owner);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    QTabWidget* tabs() const { return tabs_; }
    ChartPane* pane(int index) const;
    QWidget* side(int index) const;
    // Draws the shown chart again from the analysis; the others are drawn
    // when they are shown.
    void refresh();

    // What File > Export and Print take: the shown chart's points and the
    // tables beside it, its picture, and a report of it.
    ExportSources exportSources() const;
    void exportChart();
    void printChart();
    void previewChart();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void drawPage(int index);
    void placeBesideOwner();
    void markStale();
    void updateTitle();
    QString pageName(int index) const;

    DocumentWindow& owner_;
    Dialogs& dialogs_;
    std::vector<ChartPage> pages_;
    std::vector<ChartPane*> panes_;
    std::vector<QWidget*> tables_; // beside each chart; null for none
    std::vector<bool> stale_;
    QMenuBar* menu_;
    QTabWidget* tabs_;
};

} // namespace tv
