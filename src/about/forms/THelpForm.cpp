/*
 * Shows a help file as a contents tree beside a browser and keeps the two in step. ShowFor finds
 * or creates the owner's window; the constructor opens the book, fills the tree and loads the
 * start page. A click in the tree asks the browser for a page, and each change of page comes back
 * through BrowserSourceChanged, which selects the matching row. The link between the two sides is
 * the page path stored in each tree item.
 */
#include "about/forms/THelpForm.h"

#include "about/core/HelpBook.h"
#include "about/forms/HelpBrowser.h"
#include "platform/core/Errors.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/MessageBoxes.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <vector>

namespace zobu {
namespace {

const char* const kHelpCaption = "云梯录入教程（ZOBU2005）帮助";
// FillContents stores a topic's path under this role; the click handler and the page search read
// it back.
constexpr int kPathRole = Qt::UserRole;

QToolButton* MakeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QString::fromUtf8(caption));
    b->setFont(SongFont(13));
    return b;
}

} // namespace

// The book is opened in the initialiser list, so an unreadable file throws before any child widget
// is made.
THelpForm::THelpForm(QWidget* owner, const std::filesystem::path& chm)
    : QWidget(owner, Qt::Window), chm_(chm), book_(std::make_unique<HelpBook>(chm))
{
    setObjectName("HelpForm");
    setWindowTitle(QString::fromUtf8(kHelpCaption));
    resize(860, 600);

    BackBtn = MakeButton(this, "BackBtn", "后退");
    ForwardBtn = MakeButton(this, "ForwardBtn", "前进");
    ExternalBtn = MakeButton(this, "ExternalBtn", kExternalViewerCaption);
    // The query starts a process and waits for it, so construction can be held up for some seconds
    // when it does not answer.
    ExternalBtn->setVisible(!ExternalViewer().isEmpty());
    auto* bar = new QHBoxLayout;
    for (QToolButton* b : {BackBtn, ForwardBtn, ExternalBtn})
        bar->addWidget(b);
    bar->addStretch();

    auto* splitter = new QSplitter(this);
    ContentsTree = new QTreeWidget(splitter);
    ContentsTree->setObjectName("ContentsTree");
    ContentsTree->setHeaderHidden(true);
    ContentsTree->setFont(SongFont(14));
    Browser = new HelpBrowser(*book_, splitter);
    Browser->setFont(SongFont(15));
    // Index 1 is the browser: extra width goes to the page, while the contents keep theirs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 640});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    // There is no history yet; from here on the browser's availability signals switch the two
    // buttons.
    BackBtn->setEnabled(false);
    ForwardBtn->setEnabled(false);
    connect(BackBtn, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardBtn, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, BackBtn, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardBtn, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, &THelpForm::BrowserSourceChanged);
    connect(ContentsTree, &QTreeWidget::itemClicked, this, &THelpForm::ContentsTreeClick);
    connect(ExternalBtn, &QToolButton::clicked, this,
        [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(chm_.string()))); });

    // The tree must be filled and sourceChanged connected before the first page is shown, or that
    // page's row would not be selected.
    FillContents();
    Browser->ShowPage(book_->StartPage());
}

// Defined here, where HelpBook is a complete type; the unique_ptr could not delete it from the
// header's forward declaration.
THelpForm::~THelpForm() = default;

void THelpForm::FillContents()
{
    std::vector<QTreeWidgetItem*> parents; // by depth
    for (const HelpTopic& topic : book_->Topics()) {
        // The list holds the chain of open ancestors, cut back to the topic's depth before it is
        // attached. Depths 0, 1, 1, 3 give a root, two children of it, and a child of the second:
        // 3 is limited to the 2 ancestors present, so a skipped level leaves no gap.
        const size_t depth = std::min(static_cast<size_t>(topic.Depth), parents.size());
        parents.resize(depth);
        auto* item = parents.empty() ? new QTreeWidgetItem(ContentsTree) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(topic.Name));
        item->setData(0, kPathRole, QString::fromStdString(topic.Local));
        parents.push_back(item);
    }
    ContentsTree->expandAll();
}

void THelpForm::ContentsTreeClick(QTreeWidgetItem* item)
{
    const QString path = item->data(0, kPathRole).toString();
    // A topic without a path is a mere heading, and a click on the page already shown does not
    // load it again.
    if (!path.isEmpty() && path.toStdString() != Browser->CurrentPage())
        Browser->ShowPage(path.toStdString());
}

// The contents follow the page shown, however it was reached.
void THelpForm::BrowserSourceChanged(const QUrl& url)
{
    // Fragments are dropped by PathOf, so a jump within a page keeps its row. The first topic with
    // the path wins, and a page that is not in the contents leaves the selection as it was.
    const QString page = QString::fromStdString(HelpBrowser::PathOf(url));
    for (QTreeWidgetItemIterator it(ContentsTree); *it; ++it) {
        if ((*it)->data(0, kPathRole).toString() == page) {
            // Signals are blocked so that a selection made by the program is not announced as a
            // change in the tree.
            const QSignalBlocker block(ContentsTree);
            ContentsTree->setCurrentItem(*it);
            return;
        }
    }
}

// Centred over the owner, and no larger than the screen's free area.
void THelpForm::PlaceOver(QWidget* owner)
{
    QRect area = owner->window()->frameGeometry();
    if (const QScreen* screen = owner->screen())
        area = screen->availableGeometry();
    // Leaves 40 pixels of width and 60 of height free: on an area of 800 by 600 the default 860 by
    // 600 shrinks to 760 by 540.
    QRect frame(QPoint(0, 0), size().boundedTo(area.size() - QSize(40, 60)));
    frame.moveCenter(owner->window()->frameGeometry().center());
    // setGeometry places the window without its frame, so 30 pixels are kept above for the title
    // bar. These limits come after the centring, which may have moved the window past the top or
    // left edge.
    frame.moveTop(std::max(frame.top(), area.top() + 30));
    frame.moveLeft(std::max(frame.left(), area.left()));
    setGeometry(frame);
}

QString THelpForm::ExternalViewer()
{
    QProcess query;
    query.start("xdg-mime", {"query", "default", "application/vnd.ms-htmlhelp"});
    // A missing tool, a timeout, a crash and an error code all count as no viewer, which hides the
    // button.
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        // A process that is still running is ended and waited for before the QProcess object goes
        // out of scope.
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

THelpForm* THelpForm::ShowFor(QWidget* owner, const std::filesystem::path& installDir)
{
    // The object name set in the constructor is the key here. Closing the window only hides it, so
    // a later call finds it again with its page and position.
    auto* form = owner->findChild<THelpForm*>("HelpForm", Qt::FindDirectChildrenOnly);
    if (!form) {
        const std::filesystem::path chm = installDir / kHelpFile;
        try {
            // If the constructor throws, nothing has been assigned and no window is left behind.
            // Placing happens only on creation, so a window the user has moved stays where it is.
            form = new THelpForm(owner, chm);
            form->PlaceOver(owner);
        } catch (const FileError& e) {
            ShowMessage(owner, MsgKind::Error,
                QString::fromUtf8("无法打开帮助文件“%1”：%2。").arg(QString::fromStdString(chm.string()),
                    QString::fromUtf8(e.what())));
            return nullptr;
        }
    }
    // A window found again may be hidden or lie behind others, so it is shown, raised and
    // activated each time.
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

} // namespace zobu
