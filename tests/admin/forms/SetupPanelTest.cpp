/*
 * Runs the setup panel inside a real main window over a temporary installation and checks its
 * controls against the settings store on disk. The usual path is to write settings to the store,
 * open the panel with SpeedButton9Click, which reads them into the controls, edit there, and leave
 * through OkBtnClick, which saves, or CancelBtnClick, which drops the edits. Several tests then
 * restart the window, so that what they read can only have come from the disk. The message hook
 * and the screen size live outside the fixture, so they are set before a window is built and
 * undone after it is gone.
 */
#include "admin/forms/SetupPanel.h"

#include "admin/core/PasswordHash.h"
#include "admin/core/Shortcuts.h"
#include "admin/core/SysSetting.h"
#include "admin/forms/TextReplacePages.h"
#include "app/forms/TMainWForm.h"
#include "common/FakeIme.h"
#include "common/FileBytes.h"
#include "common/InstallFixture.h"
#include "common/TempDir.h"
#include "media/forms/BackgroundGroup.h"
#include "platform/core/Cp936.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/ShadowLabel.h"
#include "platform/forms/UpDown.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QAction>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace zobu;

namespace {

class SetupPanelTest : public testing::Test {
protected:
    TempDir install;
    // Texts of the messages shown so far, oldest first. Tests that count them clear the list just
    // before the step they check.
    QStringList messages;
    std::unique_ptr<TMainWForm> w;
    // Belongs to the window in w. Restart() builds another window with its own panel and sets this
    // again, so a copy taken before that call must not be used after it.
    SetupPanel* p = nullptr;

    // The installation, the hook and the screen size come before Restart(), because the window is
    // built from the folder and for the screen it finds at that moment.
    void SetUp() override
    {
        test::LayOutInstallation(install.path());
        SetMessageHook([this](MsgKind, const QString& t, const QString&, MsgButtons) {
            messages << t;
            return true;
        });
        OverrideScreenSize(QSize(1024, 768));
        Restart();
    }
    // The window goes first, while the hook it may call still exists. The hook captures this
    // fixture, so leaving it set would let a later test call into a destroyed object.
    void TearDown() override
    {
        w.reset();
        SetMessageHook(nullptr);
        OverrideScreenSize(std::nullopt);
    }
    void Restart()
    {
        // Without this reset the new window would be built while the old one still ran on the same
        // folder, since make_unique finishes before the assignment destroys the old window.
        w.reset();
        w = std::make_unique<TMainWForm>(install.path());
        p = w->Setup;
    }
    std::filesystem::path Store() const { return install / kStoreFileName; }
    void Store(int32_t lxTime, int32_t testTime)
    {
        // Loads first so that the other settings keep their values. The times are in seconds, and
        // the open window learns of the change only when the panel is opened again.
        TSysSetting s = LoadSettings(Store());
        s.LxTime = lxTime;
        s.TestTime = testTime;
        SaveSettings(Store(), s);
    }
};

} // namespace

// The store counts seconds and the fields show whole minutes, so saving loses the remainder even
// when nothing was edited: 119 shows as 1 and comes back as 60. 30 would show as 0 and is raised
// to 1, while 7260 would be 121 and is lowered to 120, saved as 7200.
TEST_F(SetupPanelTest, TimesShowInWholeMinutesAndAreSavedAsMinutes)
{
    struct Case {
        int32_t lx, test;
        const char* lxShown;
        const char* testShown;
        int32_t lxSaved, testSaved;
    };
    const Case cases[] = {
        {3600, 300, "60", "5", 3600, 300},
        {90, 119, "1", "1", 60, 60},
        {30, 7260, "1", "120", 60, 7200}, // kept within 1..120 minutes
    };
    for (const Case& c : cases) {
        Store(c.lx, c.test);
        // Opening reads the store afresh, so one window serves every case without a restart.
        p->SpeedButton9Click();
        EXPECT_EQ(p->LxTimeEdit->text(), c.lxShown) << c.lx;
        EXPECT_EQ(p->TestTimeEdit->text(), c.testShown) << c.test;
        p->OkBtnClick();
        const TSysSetting saved = LoadSettings(Store());
        EXPECT_EQ(saved.LxTime, c.lxSaved) << c.lx;
        EXPECT_EQ(saved.TestTime, c.testSaved) << c.test;
    }
}

TEST_F(SetupPanelTest, LeavingATimeFieldPutsBackTheLastValidNumber)
{
    // 60 is what the field shows on opening. Too large, zero, letters and an empty field all fall
    // back to it, while a leading space is dropped and the number after it accepted.
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {{"200", "60"}, {"0", "60"}, {"abc", "60"}, {"", "60"}, {" 7", "7"}, {"120", "120"}};
    for (const auto& c : cases) {
        p->SpeedButton9Click();
        p->LxTimeEdit->setText(c.typed);
        // Called directly in place of a real change of focus, which would need an active window.
        p->LxTimeEditExit();
        EXPECT_EQ(p->LxTimeEdit->text(), c.after) << c.typed;
        // Cancelling keeps an accepted 7 or 120 out of the store, so that the next case starts
        // from 60 again.
        p->CancelBtnClick();
    }
    // The arrows stop at the ends of the range.
    p->SpeedButton9Click();
    p->TestTimeEdit->setText("120");
    // Relies on the up arrow being the first button found. A step down from 120 would give a
    // smaller number and fail the check below.
    QToolButton* up = p->TestTimeUpDown->findChildren<QToolButton*>().front();
    up->click();
    EXPECT_EQ(p->TestTimeEdit->text(), "120");
}

TEST_F(SetupPanelTest, OkSavesTheControlsAndTheNextPracticeUsesThem)
{
    w->show();
    // Stays empty unless OK calls CreateShortcuts, so the test can tell a missing call from a call
    // with wrong settings. Replacing the handler also keeps the test from touching real shortcuts.
    std::optional<TSysSetting> shortcuts;
    p->CreateShortcuts = [&](const TSysSetting& s) { shortcuts = s; };
    p->SpeedButton9Click();
    p->LxTimeEdit->selectAll();
    QTest::keyClicks(p->LxTimeEdit, "1"); // typed, the field not yet left
    p->DesktopCheckBox->setChecked(false);
    // The box is editable, and a name typed by hand is saved as it stands.
    p->MrBox->setEditText(QString::fromUtf8("全拼输入法"));
    QTest::mouseClick(p->OkBtn, Qt::LeftButton);

    const TSysSetting saved = LoadSettings(Store());
    EXPECT_EQ(saved.LxTime, 60);
    EXPECT_FALSE(saved.Desktop);
    // The store keeps the name in code page 936, so these ten bytes are the five characters typed
    // above.
    EXPECT_EQ(saved.MyImeName, "\xc8\xab\xc6\xb4\xca\xe4\xc8\xeb\xb7\xa8");
    // The running window must take over the new settings as well, otherwise the next practice
    // would still use the old time.
    EXPECT_EQ(w->SysSetting, saved);
    ASSERT_TRUE(shortcuts);
    EXPECT_FALSE(shortcuts->Desktop);
    EXPECT_FALSE(w->Panel5->isVisible());
    EXPECT_FALSE(w->Busy);

    ShadowLabel labels(w.get(), "T1", "T2", QString(), QFont(), Qt::black, Qt::white, QPoint());
    w->StartCountdown(&labels);
    // The typed 1 minute arrives here as 60 seconds, without a restart in between.
    EXPECT_EQ(w->Session.Total(), 60u);
    // Stops the countdown before labels, a local object handed over by pointer, goes out of scope.
    w->LxTimer1->stop();
}

TEST_F(SetupPanelTest, OkBringsTheShortcutsInLineAtOnce)
{
    TempDir data;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // Sends the launcher into a temporary folder. The restart has to follow, as the window from
    // SetUp was started with the old value.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path().string()));
    Restart();
    const std::filesystem::path launcher = data / "applications" / LauncherId();
    EXPECT_TRUE(std::filesystem::exists(launcher));
    // Starts with false because the launcher already exists from the start-up. The second round
    // then shows that ticking the box again brings the file back.
    for (bool on : {false, true}) {
        p->SpeedButton9Click();
        p->ProgramsCheckBox->setChecked(on);
        p->OkBtnClick();
        EXPECT_EQ(std::filesystem::exists(launcher), on);
    }
    // The window must be gone before the variable is put back, so that nothing it does on closing
    // reaches the real data folder.
    w.reset();
    qputenv("XDG_DATA_HOME", saved);
}

TEST_F(SetupPanelTest, DefaultsThenCancelStoreNothingAndReopeningDiscardsEdits)
{
    // Both times and both flags are chosen to differ from the defaults, so each check after
    // MrBtnClick shows a change and each check after reopening shows the stored value again.
    Store(600, 120);
    TSysSetting before = LoadSettings(Store());
    before.StartMenu = true;
    before.AutoHelp = false;
    SaveSettings(Store(), before);

    p->SpeedButton9Click();
    p->MrBtnClick();
    EXPECT_EQ(p->LxTimeEdit->text(), "60");
    EXPECT_EQ(p->TestTimeEdit->text(), "5");
    EXPECT_FALSE(p->StartMenuCheckBox->isChecked());
    EXPECT_TRUE(p->AutoHelpCheckBox->isChecked());
    EXPECT_EQ(p->MrBox->currentText(), QString::fromUtf8("松风五笔"));
    p->Texts->Controls[0].Edit->setText("/tmp/a.txt");
    p->Background->BGPEdit->setText("/tmp/b.png");
    // Leaves the panel on another page, so that page 0 below can only come from the reopening.
    p->SetupPage->setCurrentIndex(3);
    QTest::mouseClick(p->CancelBtn, Qt::LeftButton);
    EXPECT_EQ(LoadSettings(Store()), before);

    p->SpeedButton9Click();
    EXPECT_EQ(p->LxTimeEdit->text(), "10");
    EXPECT_EQ(p->TestTimeEdit->text(), "2");
    EXPECT_TRUE(p->StartMenuCheckBox->isChecked());
    EXPECT_FALSE(p->AutoHelpCheckBox->isChecked());
    EXPECT_TRUE(p->Texts->Controls[0].Edit->text().isEmpty());
    EXPECT_TRUE(p->Background->BGPEdit->text().isEmpty());
    EXPECT_EQ(p->SetupPage->currentIndex(), 0);
    EXPECT_EQ(LoadSettings(Store()), before);
}

// The store deleted or spoilt while the program runs, before the panel opens or while
// it is open: "确定" keeps the administrator's password, also after a restart, and a
// damaged store is moved aside with a message.
TEST_F(SetupPanelTest, AStoreLostWhileRunningKeepsTheAdministratorPassword)
{
    // Both ways to spoil the store are run from the table, either before the panel reads it or
    // between reading and saving.
    const auto remove = [this] { std::filesystem::remove(Store()); };
    // The file is present and not empty but holds no valid store, which must be treated
    // differently from a missing one.
    const auto garble = [this] { WriteBytes(Store(), std::string(4096, 'x')); };
    const struct {
        const char* name;
        std::function<void()> spoil;
        bool whileOpen;
        bool damaged;
    } cases[] = {
        {"deleted", remove, false, false},
        {"deleted while open", remove, true, false},
        {"damaged", garble, false, true},
        {"damaged while open", garble, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSysSetting s = LoadSettings(Store());
        s.PassWord = HashPassword("t1234");
        s.StartMenu = false;
        SaveSettings(Store(), s);
        // The window has to know the new password before the store is spoilt, because afterwards
        // its memory is the only place left to take it from.
        Restart();
        messages.clear();

        if (!c.whileOpen)
            c.spoil();
        p->SpeedButton9Click();
        if (c.whileOpen)
            c.spoil();
        QTest::mouseClick(p->OkBtn, Qt::LeftButton);
        EXPECT_FALSE(w->Panel5->isVisible());
        // A deleted store is replaced silently, a damaged one is reported exactly once, whether it
        // was met on opening or on saving.
        ASSERT_EQ(messages.size(), c.damaged ? 1 : 0);
        if (c.damaged) {
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8("损坏"))) << messages[0].toStdString();
        }

        // A fresh window knows only what is on the disk, so this proves that OK wrote the password
        // back and did not merely keep it in memory.
        Restart();
        EXPECT_TRUE(PasswordMatches("t1234", w->SysSetting.PassWord));
        EXPECT_FALSE(w->SysSetting.StartMenu);
    }
}

TEST_F(SetupPanelTest, InputMethodBoxListsTheMethodsAndSelectsTheStoredOne)
{
    // Pinyin is given first although the box must list it second, so the check of item 0 fails if
    // the order is simply passed through. The fake is also set after the window was built, so the
    // list must be read on opening.
    test::FakeIme ime({{"pinyin", QString::fromUtf8("拼音")}, {"wubi86", QString::fromUtf8("五笔字型")}});
    const struct {
        const char* stored; // UTF-8
        int selected;
        const char* saved;  // after "确定" without a change
    } cases[] = {
        {"五笔字型", 0, "五笔字型"},
        {"wubi86", 0, "五笔字型"}, // an id names the method as well
        {"松风五笔", -1, ""},      // not installed: nothing selected, an empty text saved
    };
    for (const auto& c : cases) {
        TSysSetting s = LoadSettings(Store());
        s.MyImeName = Utf8ToCp936(c.stored);
        SaveSettings(Store(), s);
        p->SpeedButton9Click();
        // Still 2 in the later rounds: opening refills the box and does not append to it.
        ASSERT_EQ(p->MrBox->count(), 2);
        EXPECT_EQ(p->MrBox->itemText(0), QString::fromUtf8("五笔字型")); // by display name
        EXPECT_EQ(p->MrBox->currentIndex(), c.selected) << c.stored;
        p->OkBtnClick();
        EXPECT_EQ(Cp936ToUtf8(LoadSettings(Store()).MyImeName), c.saved) << c.stored;
    }
}

// Enter and Esc go to the focused control first: an open list takes them, a focused
// button is pressed. Only otherwise Enter means "确定" and Esc "取消".
TEST_F(SetupPanelTest, EnterAndEscActOnTheFocusedControlFirst)
{
    test::FakeIme ime({{"pinyin", QString::fromUtf8("拼音")}, {"wubi86", QString::fromUtf8("五笔字型")}});
    w->show();
    QApplication::setActiveWindow(w.get());
    // Keyboard focus works only in the active window, so without this wait the key presses below
    // could miss their controls.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    int installs = 0, deletes = 0;
    p->InstallImeBtnClick = [&] { ++installs; };
    p->DeleteBtnClick = [&] { ++deletes; };
    // The reference for every step that must save nothing.
    const TSysSetting stored = LoadSettings(Store());
    // Opens only a hidden panel, since opening again would reload the controls and go back to the
    // first page. For the same reason the page is chosen afterwards.
    const auto open = [&](QWidget* page) {
        if (!w->Panel5->isVisible())
            p->SpeedButton9Click();
        p->SetupPage->setCurrentWidget(page);
    };

    // The open list takes Esc, and Down with Enter, for itself.
    open(p->TabSheet6);
    p->MrBox->setFocus();
    p->MrBox->setCurrentIndex(0);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        p->MrBox->showPopup();
        QWidget* list = p->MrBox->view();
        ASSERT_TRUE(list->isVisible());
        // Esc comes first and must leave the entry at 0. Down then moves to 1 and Enter accepts
        // it, which is the index expected after the loop.
        if (key == Qt::Key_Return)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, key);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(w->Panel5->isVisible()) << key;
    }
    EXPECT_EQ(p->MrBox->currentIndex(), 1);
    EXPECT_EQ(LoadSettings(Store()), stored);

    // A focused button is pressed, the panel stays open.
    const struct {
        QWidget* page;
        QAbstractButton* button;
        // A pointer, so that the loop reads the counter as it is after the key press and not as it
        // was when the table was made.
        const int* count;
    } buttons[] = {{p->TabSheet6, p->InstallImeBtn, &installs}, {p->TabSheet7, p->DeleteBtn, &deletes}};
    for (const auto& b : buttons) {
        open(b.page);
        b.button->setFocus();
        const int before = *b.count;
        QTest::keyClick(b.button, Qt::Key_Return);
        EXPECT_EQ(*b.count, before + 1) << b.button->objectName().toStdString();
        EXPECT_TRUE(w->Panel5->isVisible());
    }
    EXPECT_EQ(LoadSettings(Store()), stored);

    // Elsewhere Esc cancels and Enter saves.
    open(p->TabSheet5);
    p->StartMenuCheckBox->setFocus();
    // The flipped box makes a wrong save visible: if Esc stored the controls, the store would no
    // longer equal the reference.
    p->StartMenuCheckBox->setChecked(!stored.StartMenu);
    QTest::keyClick(p->StartMenuCheckBox, Qt::Key_Escape);
    EXPECT_FALSE(w->Panel5->isVisible());
    EXPECT_EQ(LoadSettings(Store()), stored);
    // The combo box has its list closed here, so Enter is not taken by it and saves, as it does
    // from a check box.
    for (QWidget* focus : {static_cast<QWidget*>(p->StartMenuCheckBox), static_cast<QWidget*>(p->MrBox)}) {
        open(focus->parentWidget());
        focus->setFocus();
        // Flips the value now in the store, which the first round has already changed, so each
        // round has something new to save.
        p->StartMenuCheckBox->setChecked(!LoadSettings(Store()).StartMenu);
        const bool wanted = p->StartMenuCheckBox->isChecked();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(w->Panel5->isVisible()) << focus->objectName().toStdString();
        EXPECT_EQ(LoadSettings(Store()).StartMenu, wanted);
    }
}

TEST_F(SetupPanelTest, TheOpenPanelKeepsTheWindowOpenAndTheColumnIdle)
{
    const struct {
        QSize screen;
        QPoint at;
    } cases[] = {{{1024, 768}, {128, 64}}, {{640, 480}, {-8, 3}}};
    for (const auto& c : cases) {
        // Set before the restart, so that the window is laid out for this screen from the
        // beginning.
        OverrideScreenSize(c.screen);
        Restart();
        w->show();
        // Small screens show the menu item instead of the button.
        if (c.screen.width() < 800)
            w->SetupItem->trigger();
        else
            QTest::mouseClick(w->findChild<QToolButton*>("SpeedButton9"), Qt::LeftButton);
        ASSERT_TRUE(w->Panel5->isVisible());
        EXPECT_EQ(w->Panel5->geometry(), QRect(c.at, QSize(641, 425))) << c.screen.width();
        EXPECT_TRUE(w->Busy);
        EXPECT_FALSE(w->MPanel->isEnabled());
        EXPECT_FALSE(w->CloseItem->isEnabled());
        messages.clear();
        // Closing is refused with a single message while the panel is open. The same call succeeds
        // at the end, once the panel has released the window.
        EXPECT_FALSE(w->close());
        EXPECT_EQ(messages.size(), 1);
        EXPECT_TRUE(w->isVisible());

        QTest::mouseClick(p->CloseButton, Qt::LeftButton);
        EXPECT_FALSE(w->Panel5->isVisible());
        EXPECT_FALSE(w->Busy);
        EXPECT_TRUE(w->MPanel->isEnabled());
        EXPECT_TRUE(w->close());
    }
}

TEST_F(SetupPanelTest, EveryPageAndHostedControlIsInPlace)
{
    // The order of the pages does not follow their numbers: TabSheet7 comes last, so index 3 is
    // TabSheet8.
    const char* pages[] = {"TabSheet4", "TabSheet5", "TabSheet6", "TabSheet8", "TabSheet9", "TabSheet7"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p->SetupPage->widget(i)->objectName(), pages[i]);
    for (const char* name : {"BitBtn44", "BitBtn45", "BitBtn46", "BitBtn47", "InstallImeBtn", "DeleteBtn", "BitBtn36",
                             "BitBtn24", "BitBtn42", "MrBtn", "OkBtn", "CancelBtn"})
        EXPECT_NE(w->Panel5->findChild<QPushButton*>(name), nullptr) << name;
    // The desktop integration's buttons call its handlers once they are set.
    int installs = 0, deletes = 0;
    // Pressed before the counting handler is set, so it is not counted: installs ends at 1
    // although the button is clicked twice.
    p->InstallImeBtn->click();
    p->InstallImeBtnClick = [&] { ++installs; };
    p->DeleteBtnClick = [&] { ++deletes; };
    p->InstallImeBtn->click();
    p->DeleteBtn->click();
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(deletes, 1);
}
