/*
 * Builds a real compiled help file from a few small pages, opens it in the help window and follows
 * its links by emitting the browser's and the tree's signals. Pages, pictures and styles have to
 * come from inside that file: local files and data links must give nothing, and web links go to
 * the desktop, where LinkCatcher picks them up. The later tests cover damaged files, the single
 * help window kept by the main window, and the button for an external viewer, which depends on a
 * program found through PATH.
 */
#include "about/forms/THelpForm.h"

#include "LinkCatcher.h"
#include "about/forms/HelpBrowser.h"
#include "app/forms/TMainWForm.h"
#include "common/HelpFiles.h"
#include "common/InstallFixture.h"
#include "common/TempDir.h"
#include "platform/core/Cp936.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

using namespace zobu;

namespace {

// The uneven size of 8 by 6 lets a test recognise this picture after it has gone through the help
// file.
std::string PictureBytes()
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

// An installation with a two-page help: a UTF-8 start page with a picture and links,
// and a code page 936 page in a sub-folder.
class HelpFormTest : public testing::Test {
protected:
    // The first folder plays the installation; the second takes the files of the help compiler and
    // those that lie outside the help.
    TempDir install, build;
    std::vector<QString> errors;
    QWidget owner;

    void SetUp() override
    {
        // The contents list declares gb2312, so its Chinese titles are converted to code page 936
        // to match. The inner list makes the second topic a child of the first.
        const std::string hhc = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><ul>"
            + Utf8ToCp936(helpfiles::Entry("欢迎", "index.html") + "<ul>"
                + helpfiles::Entry("字根表", "sub/roots.html") + "</ul>")
            + "</ul>";
        const auto chm = helpfiles::CompileChm(build.path(),
            {{"index.html",
                 "<html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"zobu.css\"></head><body>"
                 "<p>欢迎阅读帮助</p><img src=\"pic.png\"><a href=\"sub/roots.html\">字根</a> "
                 "<a href=\"https://zobu.example.net/\">主页</a></body></html>"},
                {"sub/roots.html", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                                   "</head><body>" + Utf8ToCp936("<p>二百个字根</p>")
                        + "<a href=\"../index.html\">back</a></body></html>"},
                {"pic.png", PictureBytes()}, {"zobu.css", "p { color: #123456; }"}},
            hhc);
        std::filesystem::copy_file(chm, install / "ZobuHelp.chm");
        // Only errors are kept, so other kinds of message do not disturb the counts.
        SetMessageHook([this](MsgKind kind, const QString& text, const QString&, MsgButtons) {
            if (kind == MsgKind::Error)
                errors.push_back(text);
            return true;
        });
    }
    void TearDown() override { SetMessageHook(nullptr); }
};

// Lists the tree in reading order, with two spaces before an item that has a parent. Comparing the
// result checks titles, order and nesting in one step; deeper levels would get the same two
// spaces.
QStringList TreeTexts(QTreeWidget* tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts << QString((*it)->parent() ? "  " : "") + (*it)->text(0);
    return texts;
}

} // namespace

TEST_F(HelpFormTest, ListsTheContentsShowsPagesAndFollowsLinksInsideTheHelp)
{
    LinkCatcher links({"https"});
    THelpForm* help = THelpForm::ShowFor(&owner, install.path());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(TreeTexts(help->ContentsTree), QStringList({"欢迎", "  字根表"}));
    HelpBrowser* browser = help->Browser;
    EXPECT_TRUE(browser->toPlainText().contains("欢迎阅读帮助"));
    // Picture and style sheet are asked for by relative names, as the start page does, and must be
    // found beside it in the help file.
    EXPECT_EQ(browser->loadResource(QTextDocument::ImageResource, QUrl("pic.png")).value<QImage>().size(), QSize(8, 6));
    EXPECT_TRUE(browser->loadResource(QTextDocument::StyleSheetResource, QUrl("zobu.css")).toString().contains("#123456"));

    // Emitting the signal stands for a click on the link, without having to find its place in the
    // laid-out text.
    emit browser->anchorClicked(QUrl("sub/roots.html"));
    EXPECT_EQ(browser->CurrentPage(), "/sub/roots.html");
    EXPECT_TRUE(browser->toPlainText().contains("二百个字根"));
    // The tree has to follow the browser, although the page was reached through a link and not
    // through the tree.
    EXPECT_EQ(help->ContentsTree->currentItem()->text(0), "字根表");
    EXPECT_TRUE(help->BackBtn->isEnabled());

    // The address is relative to the page in sub, so ../index.html must resolve to /index.html.
    emit browser->anchorClicked(QUrl("../index.html"));
    EXPECT_EQ(browser->CurrentPage(), "/index.html");
    // The history is now index, roots, index. One step back gives roots, and one step forward
    // returns to index.
    help->BackBtn->click();
    EXPECT_EQ(browser->CurrentPage(), "/sub/roots.html");
    help->ForwardBtn->click();
    EXPECT_EQ(browser->CurrentPage(), "/index.html");

    // A topic of the contents shows its page; a web link goes to the desktop.
    QTreeWidgetItem* roots = help->ContentsTree->topLevelItem(0)->child(0);
    emit help->ContentsTree->itemClicked(roots, 0);
    EXPECT_EQ(browser->CurrentPage(), "/sub/roots.html");
    emit browser->anchorClicked(QUrl("https://zobu.example.net/"));
    // The web link must leave the page where it is, besides being handed over once.
    EXPECT_EQ(browser->CurrentPage(), "/sub/roots.html");
    ASSERT_EQ(links.opened.size(), 1u);
    EXPECT_EQ(links.opened[0], QUrl("https://zobu.example.net/"));
}

// The document of a page asks its browser for every picture and style sheet; what the
// browser does not give, the document would read itself from a local file.
TEST_F(HelpFormTest, PagesShowNothingFromOutsideTheHelp)
{
    // These files really exist and hold valid data, so an empty answer below means that they were
    // refused and not merely missing.
    WriteBytes(build / "outside.png", PictureBytes());
    WriteBytes(build / "outside.css", "p { color: #654321; }");
    LinkCatcher links({"file", "mailto", "https"});
    THelpForm* help = THelpForm::ShowFor(&owner, install.path());
    ASSERT_NE(help, nullptr);
    // The question goes to the document, not the browser, because it is the document that would
    // fall back to reading a file by itself.
    QTextDocument* page = help->Browser->document();
    const std::pair<int, QUrl> outside[] = {
        {QTextDocument::ImageResource, QUrl::fromLocalFile(QString::fromStdString((build / "outside.png").string()))},
        {QTextDocument::StyleSheetResource, QUrl::fromLocalFile(QString::fromStdString((build / "outside.css").string()))},
        {QTextDocument::ImageResource, QUrl("data:image/png;base64," + QByteArray::fromStdString(PictureBytes()).toBase64())},
        {QTextDocument::ImageResource, QUrl("https://zobu.example.net/pic.png")},
    };
    for (const auto& [type, url] : outside) {
        SCOPED_TRACE(url.toString().left(60).toStdString());
        const QVariant got = page->resource(type, url);
        // The answer may hold an image, raw bytes or text depending on the type asked for, so all
        // three readings have to be empty.
        EXPECT_TRUE(got.value<QImage>().isNull());
        EXPECT_TRUE(got.toByteArray().isEmpty());
        EXPECT_TRUE(got.toString().isEmpty());
    }
    // The counter-check: the help's own picture still arrives by the same route, so the empty
    // answers above do not come from a document that loads nothing.
    EXPECT_FALSE(page->resource(QTextDocument::ImageResource, QUrl("pic.png")).value<QImage>().isNull());
    // Links leave the help for the web alone, and only when clicked.
    EXPECT_TRUE(links.opened.empty());
    // The catcher also listens for file and mailto, so a wrongly opened link would be counted here
    // and not reach the desktop.
    for (const QUrl& link : {QUrl::fromLocalFile("/etc/passwd"), QUrl("mailto:a@zobu.example.net?attach=/etc/passwd"),
             QUrl("https://zobu.example.net/")})
        emit help->Browser->anchorClicked(link);
    ASSERT_EQ(links.opened.size(), 1u);
    EXPECT_EQ(links.opened[0].scheme(), "https");
}

TEST_F(HelpFormTest, MissingOrDamagedHelpGivesAMessageAndNoWindow)
{
    const std::string good = ReadBytes(install / "ZobuHelp.chm");
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() * 2 / 3)}, {"empty", ""}, {"not a help file", "hello"}};
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        errors.clear();
        WriteBytes(install / "ZobuHelp.chm", bytes);
        EXPECT_EQ(THelpForm::ShowFor(&owner, install.path()), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].contains("ZobuHelp.chm"));
        EXPECT_TRUE(errors[0].contains("损坏"));
    }
    // A missing file must be told apart from a damaged one: the message says that it does not
    // exist.
    std::filesystem::remove(install / "ZobuHelp.chm");
    errors.clear();
    EXPECT_EQ(THelpForm::ShowFor(&owner, install.path()), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains("不存在"));
    // The owner would keep a half-built window as a child even though nullptr was returned, so its
    // children are checked too.
    EXPECT_TRUE(owner.findChildren<THelpForm*>().isEmpty());
}

// "帮助" and its menu item show one help window for the program's run: a second
// click raises the same window, where the reader left it.
TEST_F(HelpFormTest, MainWindowKeepsOneHelpWindow)
{
    test::LayOutInstallation(install.path());
    OverrideScreenSize(QSize(1024, 768));
    TMainWForm main(install.path());
    main.findChild<QToolButton*>("SpeedButton7")->click();
    auto* help = main.findChild<THelpForm*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Moves away from the start page, so that a rebuilt window, which would open at index.html,
    // can be told from the old one.
    emit help->Browser->anchorClicked(QUrl("sub/roots.html"));
    help->close();
    main.HelpItem->trigger();
    // The count goes through the main window's children, which would show a second help window
    // even if it were hidden.
    EXPECT_EQ(main.findChildren<THelpForm*>().size(), 1);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser->CurrentPage(), "/sub/roots.html");
    OverrideScreenSize(std::nullopt);
}

TEST_F(HelpFormTest, ExternalViewerIsOfferedOnlyWhenTheDesktopNamesOne)
{
    TempDir bin;
    // Kept because PATH belongs to the whole process and later code needs the real one.
    const QByteArray path = qgetenv("PATH");
    // The rows stand for no xdg-mime at all, one that names a viewer, and one that fails. An empty
    // script means that no file is written.
    const std::pair<const char*, bool> cases[] = {{"", false}, {"echo xchm.desktop", true}, {"exit 1", false}};
    for (const auto& [script, offered] : cases) {
        SCOPED_TRACE(script);
        std::filesystem::remove(bin / "xdg-mime");
        if (*script) {
            WriteBytes(bin / "xdg-mime", std::string("#!/bin/sh\n") + script + "\n");
            // A freshly written file is not executable, and without that right the script could
            // not be started.
            std::filesystem::permissions(bin / "xdg-mime", std::filesystem::perms::owner_all);
        }
        // PATH is replaced, not extended, so an xdg-mime installed on the machine cannot be found.
        // The script still runs, since it names /bin/sh in full and echo and exit are built into
        // the shell.
        qputenv("PATH", QByteArray::fromStdString(bin.path().string()));
        THelpForm help(nullptr, install / "ZobuHelp.chm");
        // Restored right after construction, so the search for a viewer has to happen in the
        // constructor.
        qputenv("PATH", path);
        // The window is not shown here, so isVisible would be false in any case; isVisibleTo tells
        // whether the button would appear with it.
        EXPECT_EQ(help.ExternalBtn->isVisibleTo(&help), offered);
        EXPECT_EQ(help.ExternalBtn->text(), QString::fromUtf8("在外部查看器中打开"));
        if (offered) {
            LinkCatcher links({"file"});
            help.ExternalBtn->click();
            ASSERT_EQ(links.opened.size(), 1u);
            EXPECT_EQ(links.opened[0].toLocalFile().toStdString(), (install / "ZobuHelp.chm").string());
        }
    }
}
