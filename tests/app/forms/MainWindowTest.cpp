/*
 * Checks the main window outside of lessons: its size and initial state, the mode panel, closing,
 * the splash hand-over and activation by a second start. A window is built on a fresh installation
 * folder after the screen size has been overridden, since construction reads both. Message boxes
 * go to a hook that records them and answers yes, so no test waits for a user. Clicks, timer ticks
 * and socket requests are issued directly, and the state of the window is read afterwards.
 */
#include "admin/core/SysSetting.h"
#include "app/forms/TMainWForm.h"
#include "app/forms/TStartForm.h"
#include "common/TempDir.h"
#include "common/InstallFixture.h"
#include "platform/forms/AppTitle.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/SingleInstance.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <fstream>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zobu;

namespace {

struct Shown {
    MsgKind kind;
    QString text;
};

class MainWindowTest : public testing::Test {
protected:
    TempDir install;
    std::vector<Shown> messages;

    void SetUp() override
    {
        test::LayOutInstallation(install.path());
        // The hook captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        SetMessageHook([this](MsgKind k, const QString& t, const QString&, MsgButtons) {
            messages.push_back({k, t});
            return true;
        });
        OverrideScreenSize(QSize(1024, 768));
    }
    void TearDown() override
    {
        SetMessageHook(nullptr);
        OverrideScreenSize(std::nullopt);
    }
    // Left to the tests to call, so they can change the screen or add files before the constructor
    // runs.
    std::unique_ptr<TMainWForm> Make() { return std::make_unique<TMainWForm>(install.path()); }
    // Looks a child up by type and object name. A miss is recorded as a failure with the name, so
    // a call whose result is dropped still checks that the child exists.
    template <class T> T* Find(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

} // namespace

TEST_F(MainWindowTest, CreationSizesThePlacesAndStoresSettings)
{
    struct Case { QSize screen; QPoint pos; QSize client; };
    // The client area is the frame less 8 by 27: 800 - 8 = 792 and 580 - 27 = 553, or 632 by 433
    // from the small 640 by 460 frame.
    const Case cases[] = {{{1024, 768}, {112, 94}, {792, 553}},
                          {{800, 600}, {0, 0}, {792, 553}},
                          {{640, 480}, {0, 0}, {632, 433}}};
    for (const auto& c : cases) {
        OverrideScreenSize(c.screen);
        auto w = Make();
        EXPECT_EQ(w->pos(), c.pos);
        EXPECT_EQ(w->size(), c.client);
        // Equal minimum and maximum sizes keep the user from resizing the window.
        EXPECT_EQ(w->minimumSize(), c.client);
        EXPECT_EQ(w->maximumSize(), c.client);
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(w->MPanel->height(), c.client.height());
        EXPECT_FALSE(w->isVisible());
    }
    auto w = Make();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("云梯录入教程（ZOBU2005） Ver:1.517 正式版"));
    EXPECT_EQ(w->SysSetting.LxTime, 3600);
    // Creating the window is enough to write the settings store; nothing has been saved by hand.
    EXPECT_TRUE(std::filesystem::exists(install / kStoreFileName));
    // The window is not shown yet, so isVisible would be false for everything. isVisibleTo tells
    // whether the child would appear together with the window.
    for (const char* hidden : {"FPanel", "KPanel", "Panel4", "PageControl1", "Panel5"})
        EXPECT_FALSE(Find<QWidget>(w.get(), hidden)->isVisibleTo(w.get())) << hidden;
    for (const char* page : {"TabSheet1", "TabSheet2", "TabSheet3", "KjTabSheet", "BhTabSheet", "JmTabSheet"})
        Find<QWidget>(w.get(), page);
    EXPECT_EQ(Find<QLabel>(w.get(), "Label24")->text(), Find<QLabel>(w.get(), "Label1")->text());
    // The title strip is a navy-to-white gradient.
    const QImage strip = Find<QLabel>(w.get(), "Image6")->pixmap().toImage();
    EXPECT_EQ(strip.pixelColor(0, 10), QColor(0, 0, 128));
    // The last of 103 columns stays just below white: trunc(102 * 255 / 103) = 252.
    EXPECT_EQ(strip.pixelColor(102, 10), QColor(252, 252, 253));
}

TEST_F(MainWindowTest, ModeButtonsStackTheirLessonButtons)
{
    auto w = Make();
    w->show();
    QTest::mouseClick(Find<QToolButton>(w.get(), "SpeedButton3"), Qt::LeftButton);
    EXPECT_TRUE(w->FPanel->isVisible());
    EXPECT_EQ(w->FPanel->geometry(), QRect(106, 0, 106, w->MPanel->height()));
    const char* chinese[] = {"BitBtn5", "BitBtn6", "BitBtn43", "BitBtn7", "BitBtn8",
                             "BitBtn9", "BitBtn10", "BitBtn11", "BitBtn12"};
    // The array gives the order from top to bottom, 30 pixels apart: BitBtn43 is third, at 131 +
    // 60 = 191, in spite of its number.
    for (int k = 0; k < 9; ++k) {
        auto* b = Find<QPushButton>(w.get(), chinese[k]);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->y(), 131 + 30 * k) << chinese[k];
    }
    EXPECT_EQ(Find<QPushButton>(w.get(), "BitBtn43")->property("Tag").toInt(), 15);

    QTest::mouseClick(Find<QToolButton>(w.get(), "SpeedButton1"), Qt::LeftButton);
    // Changing the mode has to hide the buttons of the mode before, as both groups share one
    // panel.
    for (const char* name : chinese)
        EXPECT_FALSE(Find<QPushButton>(w.get(), name)->isVisible());
    const char* english[] = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Find<QPushButton>(w.get(), english[k])->y(), 11 + 15 + 30 * k);

    QTest::mouseClick(Find<QToolButton>(w.get(), "SpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(Find<QToolButton>(w.get(), "SpeedButton14")->y(), 191 + 75);
    EXPECT_FALSE(Find<QPushButton>(w.get(), "BitBtn1")->isVisible());

    // A click on the background hides the panel; so does its "×".
    QTest::mouseClick(w->BGImage, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(w->FPanel->isVisible());
    // Opens the panel again; otherwise the check of the close button would pass on a panel that is
    // already hidden.
    QTest::mouseClick(Find<QToolButton>(w.get(), "SpeedButton2"), Qt::LeftButton);
    QTest::mouseClick(w->CloseFBtn, Qt::LeftButton);
    EXPECT_FALSE(w->FPanel->isVisible());
}

// The mode buttons carry their installation glyphs and a raised edge; a missing glyph leaves the caption.
TEST_F(MainWindowTest, ModeButtonsShowGlyphsAndAnEdge)
{
    // Four glyphs for five buttons: the fifth has no file here and shows the fallback to the
    // caption. They are saved before the window is created, because it loads them while it is
    // built.
    const char* glyphs[] = {"English32.bmp", "Roots32.bmp", "Chinese32.bmp", "Article32.bmp"};
    for (const char* name : glyphs) {
        QImage glyph(32, 32, QImage::Format_RGB32);
        glyph.fill(Qt::blue);
        ASSERT_TRUE(glyph.save(QString::fromStdString((install / name).string()), "BMP"));
    }
    auto w = Make();
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "SpeedButton" + std::to_string(i);
        auto* b = Find<QToolButton>(w.get(), name.c_str());
        EXPECT_FALSE(b->autoRaise()) << name;
        EXPECT_EQ(b->icon().isNull(), i == 5) << name;
        EXPECT_FALSE(b->text().isEmpty()) << name;
    }
}

TEST_F(MainWindowTest, CloseIsRefusedWhileBusy)
{
    auto w = Make();
    w->show();
    // Busy greys the Close command but keeps the native window: re-creating it
    // would lose its activation and move it.
    const WId native = w->winId();
    const QPoint where = w->pos();
    const Qt::WindowFlags flags = w->windowFlags();
    w->SetBusy(true);
    EXPECT_FALSE(w->CloseItem->isEnabled());
    EXPECT_EQ(w->winId(), native);
    EXPECT_EQ(w->windowFlags(), flags);
    EXPECT_EQ(w->pos(), where);
    EXPECT_TRUE(w->isVisible());
    // close returns false when the window ignores the close event, so the refusal is seen here as
    // well as in the message.
    EXPECT_FALSE(w->close());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MsgKind::Information);
    EXPECT_TRUE(messages[0].text.startsWith(QString::fromUtf8("提示：\n\n你正处于练习、测试或系统设置当中")));
    EXPECT_TRUE(w->isVisible());

    w->SetBusy(false);
    EXPECT_TRUE(w->CloseItem->isEnabled());
    EXPECT_EQ(w->winId(), native);
    bool scriptWritten = false;
    w->UninstallOnClose = true;
    // Replaced by a flag, so the test sees that the script is asked for on closing without having
    // one written.
    w->WriteSelfDeleteScript = [&] { scriptWritten = true; };
    QTest::mouseClick(Find<QToolButton>(w.get(), "SpeedButton12"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(scriptWritten);
    // Still the one message from the refused attempt: closing an idle window asks nothing.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MainWindowTest, PageControlResizeLeavesNoPageActive)
{
    auto w = Make();
    w->show();
    // Qt holds back resize events for hidden widgets, so the window and the page control are both
    // shown before the resize.
    w->PageControl1->show();
    w->PageControl1->setActivePage(w->TabSheet3);
    EXPECT_TRUE(w->TabSheet3->isVisibleTo(w.get()));
    w->PageControl1->resize(w->PageControl1->size() + QSize(0, 10));
    // Code that resizes the page control has to choose the active page afterwards, because the
    // resize clears it.
    EXPECT_EQ(w->PageControl1->activePage(), nullptr);
    EXPECT_FALSE(w->TabSheet3->isVisibleTo(w.get()));
}

TEST_F(MainWindowTest, SplashHandsOverOnTheFourthTick)
{
    auto w = Make();
    SetApplicationTitle(QString::fromUtf8("正在装入系统..."));
    // The guarded pointer becomes null when the splash is deleted, which is how the end of the
    // test detects it.
    QPointer<TStartForm> splash = new TStartForm(w.get(), install.path());
    splash->show();
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_EQ(splash->size(), QSize(498, 246));
    // Ticks are called by hand, and no event loop runs in between, so the real timer cannot add
    // one of its own.
    for (int tick = 1; tick <= 3; ++tick) {
        splash->Timer1Timer();
        EXPECT_FALSE(w->isVisible()) << tick;
    }
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8("正在装入系统..."));
    splash->Timer1Timer();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8("云梯录入教程（ZOBU2005）"));
    // A deferred deletion waits for the event loop; this delivers it at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(MainWindowTest, SecondStartActivatesTheRunningWindow)
{
    auto w = Make();
    // The process id makes the caption, and the socket name built from it, differ between test
    // runs at the same time.
    const QString caption = QStringLiteral("zobu test caption %1").arg(QCoreApplication::applicationPid());
    InstanceServer server(caption);
    ASSERT_TRUE(server.isListening());
    QObject::connect(&server, &InstanceServer::activateRequested, w.get(), &TMainWForm::ActivateFromOtherInstance);
    // The request is answered by this event loop, so ask from a helper process.
    EXPECT_FALSE(ActivateRunningInstance(caption + "x", 200));
    // Created before the request is sent, so the signal cannot be missed.
    QSignalSpy spy(&server, &InstanceServer::activateRequested);
    // A second start's request, sent without waiting for the answer.
    const std::string path = InstanceSocketPath(InstanceSocketName(caption)).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be strictly shorter than the field: copy adds no terminator, and the zeroed
    // structure supplies it.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The kernel queues the connection on the listening socket, so connect and send succeed in
    // this same thread before the server has run.
    ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(client, "activate\n", 9, 0), 9);
    // Runs the event loop for up to two seconds, which lets the server accept the connection, read
    // the line and emit the signal.
    const bool asked = spy.wait(2000);
    ::close(client);
    ASSERT_TRUE(asked);
    // The window has not been shown before, so it is the request that made it visible.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}
