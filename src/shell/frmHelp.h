#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;
class QToolButton;

namespace tv {

// The manual's viewer: the page, Back, Forward and Contents, and a search
// box that finds a text in the page shown and lists the pages that hold it.
// The main window keeps one and shows it again for each F1.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("TIMEVAL Manual");

    explicit frmHelp(QWidget* parent = nullptr);

    // Shows a page of the manual ("loan.html", "keys.html#main") and brings
    // the viewer to the front.
    void showPage(const QString& page);
    // The file name of the page shown.
    QString currentPage() const;

    // What the search box does with Enter: the next place of `text` in the
    // page shown, and the list of pages that hold it. False when the page
    // shown does not hold it.
    bool search(const QString& text);

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* searchBox() const { return searchBox_; }
    QListWidget* results() const { return results_; }
    QLabel* status() const { return status_; }

private:
    bool findInPage(const QString& text);
    void resultActivated(const QListWidgetItem* item);
    void pageChanged();

    QTextBrowser* browser_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* home_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* status_ = nullptr;
    QString searched_; // what a page chosen from the list is searched for
};

} // namespace tv
