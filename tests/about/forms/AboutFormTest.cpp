/*
 * Drives the about window, and the links to the maker, with synthetic clicks against a temporary
 * installation folder that holds a contact file, a tune and small pictures. The fixture writes
 * these files before the window is built from the folder, and collects messages through a hook.
 * Links are caught either by LinkCatcher, which takes the desktop's place, or by a replaced link
 * opener whose answer the test chooses. Hook, opener and screen size are set through free
 * functions and outlive a test unless they are put back.
 */
#include "about/forms/TAboutForm.h"

#include "LinkCatcher.h"
#include "about/core/MailLink.h"
#include "app/forms/TMainWForm.h"
#include "common/FileBytes.h"
#include "common/InstallFixture.h"
#include "common/SoundFiles.h"
#include "common/TempDir.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/OpenLink.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/ShadowLabel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

#include <SDL_mixer.h>

using namespace zobu;

namespace {

// The query with two parameters shows whether the & survives the way from the contact file through
// the label to the opened link.
const char* const kHome = "https://zobu.example.net/down?a=1&b=2";
const char* const kMail = "lin.yz@zobu.example.net";

class AboutFormTest : public testing::Test {
protected:
    TempDir install;
    // Filled by the hook from SetUp in order of arrival, so a test can check both the number of
    // messages and their kind.
    std::vector<std::pair<MsgKind, QString>> messages;

    void SetUp() override
    {
        WriteBytes(install / "Contact.txt", std::string("HomePage=") + kHome + "\nEmail=" + kMail + "\n");
        // A minute of music is far longer than a test takes, so the tune does not end by itself
        // while the player's mode is checked. Tests that need another length write the file again
        // before they call Shown.
        Tune(60000);
        for (const char* name : {"yyy.bmp", "yyn.bmp", "About.bmp"}) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            picture.save(QString::fromStdString((install / name).string()), "BMP");
        }
        // The hook captures this fixture, which is why TearDown has to remove it before the
        // fixture is destroyed.
        SetMessageHook([this](MsgKind kind, const QString& text, const QString&, MsgButtons) {
            messages.emplace_back(kind, text);
            return true;
        });
    }
    void TearDown() override { SetMessageHook(nullptr); }
    void Tune(int milliseconds) { WriteBytes(install / "About.mid", soundfiles::Midi(milliseconds)); }

    // The folder is read when the form is built, so a test has to change its files before this
    // call. Waiting for exposure makes sure that the window is really on screen before clicks are
    // sent.
    std::unique_ptr<TAboutForm> Shown()
    {
        auto form = std::make_unique<TAboutForm>(nullptr, install.path());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // Clicks the middle of the widget, so its size has to be settled by then.
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2)); }
};

} // namespace

TEST_F(AboutFormTest, PictureAndVersionCloseTheWindowTheBottomBandDoesNot)
{
    struct Case {
        const char* name;
        bool closes;
    };
    // Label4 is the home page link: clicking it opens an address but must leave the window open.
    const Case cases[] = {{"Image1", true}, {"Label8", true}, {"Label7", true}, {"GroupBox1", false},
        {"Label6", false}, {"Label4", false}};
    // Keeps the click on Label4 from starting a real browser.
    LinkCatcher links({"http", "https"});
    for (const Case& c : cases) {
        // A fresh window for each case, because a closing click ends the one before it.
        auto form = Shown();
        auto* target = form->findChild<QWidget*>(c.name);
        ASSERT_NE(target, nullptr) << c.name;
        Click(target);
        EXPECT_EQ(form->isVisible(), !c.closes) << c.name;
        // Closing and silence go together: where the click closes the window the player must have
        // stopped, and elsewhere it must still be playing.
        EXPECT_EQ(form->MusicMediaPlayer->Mode() == PlayerMode::Playing, !c.closes) << c.name;
    }
}

TEST_F(AboutFormTest, PausingAndClosingLeavesNoSoundPlaying)
{
    auto form = Shown();
    EXPECT_EQ(form->MusicMediaPlayer->Mode(), PlayerMode::Playing);
    EXPECT_EQ(form->MusicBtn->property("picture").toString(), "yyy.bmp");
    Click(form->MusicBtn);
    EXPECT_EQ(form->MusicMediaPlayer->Mode(), PlayerMode::Paused);
    EXPECT_EQ(form->MusicBtn->property("picture").toString(), "yyn.bmp");
    Click(form->MusicBtn); // goes on where it stopped
    EXPECT_EQ(form->MusicMediaPlayer->Mode(), PlayerMode::Playing);
    // Closes from the paused state on purpose. SDL_mixer counts paused music as playing, so
    // Mix_PlayingMusic gives 0 only if closing really halts the tune.
    Click(form->MusicBtn);
    form->close();
    EXPECT_EQ(form->MusicMediaPlayer->Mode(), PlayerMode::Stopped);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AboutFormTest, TuneStartsAgainWhenItEnds)
{
    // Replaces the one-minute tune before the window opens, so that the end comes after about 0.3
    // seconds.
    Tune(300);
    auto form = Shown();
    QSignalSpy ended(form->MusicMediaPlayer, &MediaPlayer::Completed);
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(form->MusicMediaPlayer->Mode(), PlayerMode::Playing);
    // A second end can arrive only if the tune was started again after the first; the mode alone
    // would not show that it really plays.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(form->MusicMediaPlayer->Mode(), PlayerMode::Playing);
}

TEST_F(AboutFormTest, MissingTuneIsReportedAndTheWindowStillOpens)
{
    // SetUp has already written the tune, so it is taken away before the form looks for it.
    std::filesystem::remove(install / "About.mid");
    auto form = Shown();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MsgKind::Error);
    EXPECT_TRUE(messages[0].second.contains("About.mid"));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AboutFormTest, HomePageLinkOpensExactlyTheTextAfterItsPrefix)
{
    LinkCatcher links({"http", "https"});
    auto form = Shown();
    EXPECT_EQ(form->HomeLabel->text(), QString::fromUtf8("主页：") + kHome);
    // Two different labels lead to the same address, hence two caught links, and neither may carry
    // the prefix that the visible text has.
    Click(form->findChild<QLabel*>("Label1"));
    Click(form->findChild<QLabel*>("Label4"));
    ASSERT_EQ(links.opened.size(), 2u);
    for (const QUrl& url : links.opened)
        EXPECT_EQ(url.toString(), kHome);
}

TEST_F(AboutFormTest, MailLinksOfTheWindowAndTheAuthorLabelCarryTheSubject)
{
    LinkCatcher links({"mailto"});
    auto form = Shown();
    EXPECT_EQ(form->MailLabel->text(), QString("Email:") + kMail);
    Click(form->findChild<QLabel*>("Label5"));

    test::LayOutInstallation(install.path());
    // Set before the main window is built, so that its construction sees the same screen size on
    // any machine.
    OverrideScreenSize(QSize(1024, 768));
    TMainWForm main(install.path());
    Click(main.findChild<QLabel*>("Label24"));
    OverrideScreenSize(std::nullopt);

    ASSERT_EQ(links.opened.size(), 2u);
    for (const QUrl& url : links.opened) {
        // The link is compared encoded, as handed over, and then taken apart: the path must be the
        // bare address and the subject must decode to readable text. This catches an escape
        // applied twice, which would still look like a valid link.
        EXPECT_EQ(url.toEncoded().toStdString(), MailtoUrl(kMail));
        EXPECT_EQ(url.path(), kMail);
        EXPECT_EQ(QUrlQuery(url).queryItemValue("subject", QUrl::FullyDecoded),
            QString::fromUtf8("云梯录入教程（ZOBU2005）用户的来信"));
    }
}

// Without a browser or mail program a link says so and gives its address; with one
// it stays silent.
TEST_F(AboutFormTest, LinkTheDesktopCannotOpenShowsItsAddress)
{
    auto form = Shown();
    test::LayOutInstallation(install.path());
    OverrideScreenSize(QSize(1024, 768));
    TMainWForm main(install.path());
    OverrideScreenSize(std::nullopt);
    std::vector<QUrl> handed;
    // The rows keep plain pointers to labels, so both windows have to live until the loops are
    // done.
    const struct {
        QLabel* link;
        const char* address;
        const char* program;
    } cases[] = {
        {form->findChild<QLabel*>("Label4"), kHome, "浏览器"},
        {form->findChild<QLabel*>("Label5"), kMail, "邮件程序"},
        {main.findChild<QLabel*>("Label24"), kMail, "邮件程序"},
    };
    for (const bool desktopOpens : {true, false}) {
        // The opener's return value tells the program whether the desktop took the link; this
        // drives both outcomes without touching the real desktop.
        SetLinkOpener([&handed, desktopOpens](const QUrl& url) {
            handed.push_back(url);
            return desktopOpens;
        });
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.address) + (desktopOpens ? " opened" : " not opened"));
            messages.clear();
            // Both lists are emptied before the click, so the counts below belong to this one
            // link.
            handed.clear();
            Click(c.link);
            ASSERT_EQ(handed.size(), 1u);
            if (desktopOpens) {
                EXPECT_TRUE(messages.empty());
                continue;
            }
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].first, MsgKind::Information);
            EXPECT_TRUE(messages[0].second.contains(QString::fromUtf8(c.address)));
            EXPECT_TRUE(messages[0].second.contains(QString::fromUtf8(c.program)));
        }
    }
    // The opener refers to the local list of handed links, so it must be gone before that list is.
    SetLinkOpener(nullptr);
}

TEST_F(AboutFormTest, LinksLightUpUnderTheMouseAndNotesOpenAMessage)
{
    auto form = Shown();
    for (ShadowLabel* link : {form->HomeLabel, form->MailLabel}) {
        SCOPED_TRACE(link->front()->objectName().toStdString());
        // The events are sent straight to the label, so the result does not depend on where the
        // real mouse pointer is.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(link, &enter);
        EXPECT_EQ(link->front()->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_EQ(link->shadow()->palette().color(QPalette::WindowText), QColor(Qt::gray));
        EXPECT_TRUE(link->front()->font().bold() && link->front()->font().underline());
        // Leaving has to undo colours and font alike; a label that keeps its underline would look
        // as if it were still under the mouse.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_EQ(link->front()->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(link->shadow()->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_FALSE(link->front()->font().bold() || link->front()->font().underline());
    }
    Click(form->findChild<QLabel*>("Label10"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MsgKind::Information);
    EXPECT_TRUE(form->isVisible());
}

// "关于" and its menu item open the window modally, centred over the main window
// and on top; a click on the picture ends it.
TEST_F(AboutFormTest, MainWindowOpensItModallyCentredAndOnTop)
{
    test::LayOutInstallation(install.path());
    OverrideScreenSize(QSize(1024, 768));
    TMainWForm main(install.path());
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // Both ways in are reduced to a call without arguments. Such a call does not return until the
    // modal window is closed.
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"SpeedButton11", [&] { main.findChild<QToolButton*>("SpeedButton11")->click(); }},
        {"AboutItem", [&] { main.AboutItem->trigger(); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        bool seen = false;
        // The opener blocks in the window's own event loop, so the checks have to run from a timer
        // inside that loop. It looks every 50 ms until the modal window is there.
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
            if (!about)
                return;
            // Stopped before the checks, so that a later tick does not run them a second time on
            // the same window.
            poll.stop();
            seen = true;
            EXPECT_EQ(about->windowTitle(), QString::fromUtf8("关于ZOBU2005"));
            EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
            // The distance is the sum of both offsets, so one pixel off in each direction still
            // passes; odd sizes make such rounding unavoidable.
            EXPECT_LE((about->geometry().center() - main.geometry().center()).manhattanLength(), 2);
            // This click ends the modal loop; without it the opener below would wait for ever.
            Click(about->Image1);
        });
        poll.start();
        open();
        // Without this flag a window that never appeared would pass, since the checks in the timer
        // would simply not have run.
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(main.findChildren<TAboutForm*>().isEmpty()); // freed after use
    }
    OverrideScreenSize(std::nullopt);
}
