/*
 * Shows pages of the manual in a text browser, with history buttons and a search. Buttons, links
 * and the result list change the page through the browser's source, and its sourceChanged signal
 * keeps the window title in step. A search fills the list, keeps the word in searched_ and moves
 * to its next place in the page shown. Choosing a page from the list then looks for that kept word
 * there.
 */
#include "shell/frmHelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/ManualPages.h"

namespace tv {

namespace {

QToolButton* makeButton(QWidget* parent, const char* name, const QString& text, QStyle::StandardPixmap icon,
                        const QKeySequence& key)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setAccessibleName(text);
    if (!key.isEmpty()) {
        // This has to follow setText, which replaces the button's shortcut with whatever mnemonic
        // the text holds, or with none.
        button->setShortcut(key);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    }
    return button;
}

} // namespace

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(kCaption);
    setAccessibleName(kCaption);
    // Closing just hides the viewer, so its owner's pointer stays valid and the page and history
    // are still there at the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);

    back_ = makeButton(this, "butBack", QStringLiteral("Back"), QStyle::SP_ArrowBack, QKeySequence::Back);
    forward_ =
        makeButton(this, "butForward", QStringLiteral("Forward"), QStyle::SP_ArrowForward, QKeySequence::Forward);
    home_ = makeButton(this, "butContents", QStringLiteral("Contents"), QStyle::SP_DirHomeIcon, {});
    // There is no history yet; the browser's backwardAvailable and forwardAvailable signals switch
    // these buttons from here on.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("txtSearch"));
    searchBox_->setAccessibleName(QStringLiteral("Search"));
    searchBox_->setPlaceholderText(QStringLiteral("a word, then Enter"));
    searchBox_->setClearButtonEnabled(true);
    searchLabel->setBuddy(searchBox_);

    auto* top = new QHBoxLayout;
    top->addWidget(back_);
    top->addWidget(forward_);
    top->addWidget(home_);
    top->addSpacing(fontMetrics().averageCharWidth() * 2);
    top->addWidget(searchLabel);
    top->addWidget(searchBox_, 1);

    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("lstPages"));
    results_->setAccessibleName(QStringLiteral("Pages that hold the search"));
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setTextElideMode(Qt::ElideRight);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtPage"));
    browser_->setAccessibleName(QStringLiteral("Manual page"));
    browser_->setOpenExternalLinks(true);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(results_);
    splitter->addWidget(browser_);
    // The list keeps a stretch factor of 0, so a wider window gives its extra room to the page.
    splitter->setStretchFactor(1, 1);
    const int character = fontMetrics().averageCharWidth();
    splitter->setSizes({character * 24, character * 80});

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);

    // Sized by the font, so it reads the same at any scale.
    resize(character * 130, fontMetrics().lineSpacing() * 44);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QToolButton::clicked, this, [this] { showPage(kManualContents); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &frmHelp::pageChanged);
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { search(searchBox_->text()); });
    connect(results_, &QListWidget::itemActivated, this, &frmHelp::resultActivated);
    connect(results_, &QListWidget::itemClicked, this, &frmHelp::resultActivated);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        searchBox_->setFocus(Qt::ShortcutFocusReason);
        searchBox_->selectAll();
    });
}

void frmHelp::showPage(const QString& page)
{
    browser_->setSource(manualUrl(page));
    show();
    // show() leaves a minimised window minimised, so it has to be restored separately.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

QString frmHelp::currentPage() const
{
    // fileName() leaves out the fragment: a source ending in keys.html#main gives keys.html, which
    // can be compared with the names in the result list.
    return browser_->source().fileName();
}

bool frmHelp::search(const QString& text)
{
    const QString word = text.trimmed();
    // Kept before the test for an empty word, so that an empty search also forgets the previous
    // one.
    searched_ = word;
    results_->clear();
    if (word.isEmpty()) {
        status_->clear();
        return false;
    }
    const QStringList pages = manualPagesContaining(word);
    for (const QString& page : pages) {
        // Passing the list as parent appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(manualPageTitle(page), results_);
        // The visible text is the page's title; resultActivated reads the file name back from
        // here.
        item->setData(Qt::UserRole, page);
        item->setSelected(page == currentPage());
    }
    // This moves on from the cursor, which is why pressing Enter again reaches the next place.
    const bool here = findInPage(word);
    if (pages.isEmpty())
        status_->setText(QStringLiteral("\"%1\" is not in the manual.").arg(word));
    else if (here)
        status_->setText(QStringLiteral("\"%1\" is on this page and on %2 page(s) in all: Enter finds the next.")
                             .arg(word)
                             .arg(pages.size()));
    else
        status_->setText(QStringLiteral("\"%1\" is not on this page; the list shows the %2 page(s) that hold it.")
                             .arg(word)
                             .arg(pages.size()));
    return here;
}

bool frmHelp::findInPage(const QString& text)
{
    // find() starts at the cursor and selects its match. With three matches in a page, the fourth
    // call fails here and the search from the top returns to the first.
    if (browser_->find(text))
        return true;
    // From the top again once the last place was passed.
    QTextCursor cursor = browser_->textCursor();
    cursor.movePosition(QTextCursor::Start);
    browser_->setTextCursor(cursor);
    // If this fails too, the page does not hold the text, and the cursor stays at the top.
    return browser_->find(text);
}

void frmHelp::resultActivated(const QListWidgetItem* item)
{
    if (!item)
        return;
    const QString page = item->data(Qt::UserRole).toString();
    // A page already shown is not loaded again, so its cursor stays put and choosing the same
    // entry twice steps to the next place.
    if (page != currentPage())
        browser_->setSource(manualUrl(page));
    findInPage(searched_);
}

void frmHelp::pageChanged()
{
    const QString title = browser_->documentTitle();
    // Both texts go in through one arg call, so a per cent sign in a page title is not taken for a
    // place marker.
    setWindowTitle(title.isEmpty() ? kCaption : QStringLiteral("%1 - %2").arg(kCaption, title));
}

} // namespace tv
