/*
 * Drives the administrator password dialogs through real widgets and key events, from the prompt
 * to the change dialog and on to the settings store and a restarted main window. A modal dialog
 * blocks the call that opens it, so its answers are handed to WhenModal before that call, and the
 * flag it returns is checked afterwards. Message boxes are diverted into a list, which lets the
 * tests compare exactly what the user was told, including nothing at all.
 */
#include "admin/core/PasswordHash.h"
#include "admin/core/SysSetting.h"
#include "admin/forms/CheckAdmin.h"
#include "admin/forms/PasswordEdits.h"
#include "admin/forms/SetupPanel.h"
#include "admin/forms/TChangPassForm.h"
#include "admin/forms/TPassForm.h"
#include "app/forms/TMainWForm.h"
#include "common/InstallFixture.h"
#include "common/ModalDriver.h"
#include "common/TempDir.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <QPushButton>
#include <QTest>

using namespace zobu;
using test::WhenModal;

namespace {

// Gives a test its own installation folder and replaces the message boxes and the screen size.
// Both replacements outlive the fixture unless TearDown undoes them, and the message hook holds a
// pointer to the fixture, so leaving it set would let a later message write into a destroyed
// object.
class PasswordTest : public testing::Test {
protected:
    TempDir install;
    QStringList messages;

    void SetUp() override
    {
        test::LayOutInstallation(install.path());
        // Answers a box at once with true, so no message waits for a user.
        SetMessageHook([this](MsgKind, const QString& t, const QString&, MsgButtons) {
            messages << t;
            return true;
        });
        OverrideScreenSize(QSize(1024, 768));
    }
    void TearDown() override
    {
        SetMessageHook(nullptr);
        OverrideScreenSize(std::nullopt);
    }
};

// How the prompt is answered: what is typed, then how it is left.
enum class Leave { Confirm, Esc, CloseBox, EmptyThenGiveUp, EnterOnGiveUp };

// Opens the prompt through CheckAdmin, answers it from inside the modal loop and returns the
// verdict. The typed text is taken as UTF-8.
bool AskAdmin(const std::string& storedHash, const char* typed, Leave leave)
{
    auto ran = WhenModal<TPassForm>([=](TPassForm* form) {
        const QString text = QString::fromUtf8(typed);
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(form->Edit, text);
        else
            form->Edit->insert(text); // typed keys are ASCII only
        switch (leave) {
        case Leave::Confirm:
            QTest::keyClick(form->Edit, Qt::Key_Return);
            break;
        case Leave::Esc:
            QTest::keyClick(form->Edit, Qt::Key_Escape);
            break;
        case Leave::CloseBox:
            form->close();
            break;
        case Leave::EnterOnGiveUp: // Enter presses the focused button, not the default one
            form->BitBtn2->setFocus();
            QTest::keyClick(form->BitBtn2, Qt::Key_Return);
            break;
        case Leave::EmptyThenGiveUp:
            // Confirming an empty field must leave the prompt open. The second click then closes
            // it; without that, CheckAdmin would go on waiting.
            form->BitBtn1->click();
            EXPECT_TRUE(form->isVisible());
            form->BitBtn2->click();
            break;
        }
    });
    const bool result = CheckAdmin(nullptr, storedHash, QString::fromUtf8("你没有更改测试文本"));
    // A prompt that never opened could also end in false; this check keeps that from passing as a
    // refusal.
    EXPECT_TRUE(*ran);
    return result;
}

} // namespace

TEST_F(PasswordTest, CheckAdminAcceptsOnlyTheExactPassword)
{
    // The capital letter and the inner space serve the near misses below: a changed case and an
    // added trailing space are both refused, so the input is neither folded nor trimmed.
    const std::string stored = HashPassword("Pass w1");
    // CheckAdmin completes the sentence whose beginning AskAdmin passes in.
    const QString refused = QString::fromUtf8("你没有更改测试文本的权限!请与管理员联系。");
    // Where the right password is typed but the prompt is left by Esc, the close box or the second
    // button, the result is false without a message: giving up is not reported as a refusal.
    const struct {
        const char* typed;
        Leave leave;
        bool result;
        QStringList shown;
    } cases[] = {
        {"Pass w1", Leave::Confirm, true, {}},
        {"pass w1", Leave::Confirm, false, {refused}},
        {"Pass w1 ", Leave::Confirm, false, {refused}},
        {"Pass w1", Leave::Esc, false, {}},
        {"Pass w1", Leave::CloseBox, false, {}},
        {"Pass w1", Leave::EnterOnGiveUp, false, {}},
        {"", Leave::EmptyThenGiveUp, false, {QString::fromUtf8("请输入密码！")}},
    };
    for (const auto& c : cases) {
        // The hook keeps appending, so a case must start with an empty list.
        messages.clear();
        EXPECT_EQ(AskAdmin(stored, c.typed, c.leave), c.result) << c.typed;
        EXPECT_EQ(messages, c.shown) << c.typed;
    }
    // An empty stored password matches nothing.
    EXPECT_FALSE(AskAdmin("", "60291847", Leave::Confirm));
}

TEST_F(PasswordTest, PasswordFieldsTakeEightCharactersAndShowStars)
{
    TPassForm prompt(nullptr);
    TChangPassForm change(nullptr);
    for (QLineEdit* edit : {prompt.Edit, change.OldEdit, change.NewEdit1, change.NewEdit2}) {
        // Nine keys are typed; the ninth is dropped and the first eight stay.
        QTest::keyClicks(edit, "123456789");
        EXPECT_EQ(edit->text(), "12345678") << edit->objectName().toStdString();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    }
}

TEST_F(PasswordTest, ChangeDialogChecksInOrderAndTheNewPasswordSurvivesARestart)
{
    auto w = std::make_unique<TMainWForm>(install.path());
    const std::string original = w->SysSetting.PassWord;
    const QString mismatch = QString::fromUtf8("前后两次口令错误，请重新输入。");
    const QString wrongOld = QString::fromUtf8("口令错误！你不是管理员。");
    // The rows fix the order of the checks. Empty fields come first, without a message, and the
    // focus moves to the empty one. Then the two new entries are compared, and the old password
    // comes last: with a wrong old password and abc against abd, only the mismatch is reported.
    const struct {
        const char* old;
        const char* new1;
        const char* new2;
        QStringList shown;
        const char* focus; // where the dialog leaves the caret
    } refusedCases[] = {
        {"", "a", "a", {}, "OldEdit"},
        {"60291847", "", "a", {}, "NewEdit1"},
        {"60291847", "a", "", {}, "NewEdit2"},
        {"wrong", "abc", "abd", {mismatch}, "NewEdit1"},
        {"wrong", "abc", "abc", {wrongOld}, "OldEdit"},
    };
    for (const auto& c : refusedCases) {
        messages.clear();
        auto ran = WhenModal<TChangPassForm>([&](TChangPassForm* form) {
            form->OldEdit->setText(c.old);
            form->NewEdit1->setText(c.new1);
            form->NewEdit2->setText(c.new2);
            QTest::keyClick(form->NewEdit2, Qt::Key_Return);
            // A refusal keeps the dialog open for another try, so the driver has to leave it
            // through BitBtn2 before BitBtn36Click can return.
            EXPECT_TRUE(form->isVisible()) << c.old;
            EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(), c.focus) << c.old;
            form->BitBtn2->click();
        });
        w->Setup->BitBtn36Click();
        EXPECT_TRUE(*ran);
        EXPECT_EQ(messages, c.shown) << c.old;
        // Reads the store file and not the window's copy, so a refused change that had reached the
        // disk would show.
        EXPECT_EQ(LoadSettings(install / kStoreFileName).PassWord, original);
    }

    messages.clear();
    auto ran = WhenModal<TChangPassForm>([](TChangPassForm* form) {
        form->OldEdit->setText("60291847");
        form->NewEdit1->setText("neu8");
        form->NewEdit2->setText("neu8");
        form->BitBtn1->click();
    });
    w->Setup->BitBtn36Click();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("管理员口令已经成功更改！")});

    // The first window is gone before the second opens on the same folder, so the new password can
    // only come from what was saved.
    w.reset();
    w = std::make_unique<TMainWForm>(install.path());
    EXPECT_FALSE(AskAdmin(w->SysSetting.PassWord, "60291847", Leave::Confirm));
    EXPECT_TRUE(AskAdmin(w->SysSetting.PassWord, "neu8", Leave::Confirm));
}

// Characters outside GBK count as themselves: two such passwords are told apart, and a
// password within GBK still matches a hash made before (of its GBK bytes).
TEST_F(PasswordTest, PasswordsOutsideGbkDoNotCollide)
{
    TChangPassForm change(nullptr);
    // The dialog works here without a main window: PasswordHash goes in as the hash the old
    // password is checked against and comes out as the hash of the new one.
    change.PasswordHash = HashPassword("60291847");
    change.OldEdit->setText("60291847");
    change.NewEdit1->setText(QString::fromUtf8("钥😀😀"));
    change.NewEdit2->setText(QString::fromUtf8("钥😀😀"));
    change.BitBtn1->click();
    EXPECT_TRUE(AskAdmin(change.PasswordHash, "钥😀😀", Leave::Confirm));
    // If characters outside GBK were replaced by question marks, both pairs of faces would give
    // the same bytes. A face is two UTF-16 units, so two faces replaced unit by unit would equal
    // the four question marks typed in the next check.
    EXPECT_FALSE(AskAdmin(change.PasswordHash, "钥🙂🙂", Leave::Confirm));
    EXPECT_FALSE(AskAdmin(change.PasswordHash, "钥????", Leave::Confirm));
    EXPECT_TRUE(AskAdmin(HashPassword("\xD4\xBF\xB3\xD7"), "钥匙", Leave::Confirm)); // GBK bytes of 钥匙
}

// A password edit keeps no undo history: nothing typed can be brought back, neither while
// typing nor after the edit is wiped.
TEST_F(PasswordTest, PasswordEditsKeepNoUndoHistory)
{
    TPassForm prompt(nullptr);
    TChangPassForm change(nullptr);
    for (QLineEdit* edit : {prompt.Edit, change.OldEdit, change.NewEdit1, change.NewEdit2}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        QTest::keyClicks(edit, "secret");
        // Gives undo a step to reverse: with a history, the text below would be "secret" again and
        // not "secre".
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->setEchoMode(QLineEdit::Normal); // undo works in a normal edit only
        edit->undo();
        EXPECT_EQ(edit->text(), "secre");
        edit->setEchoMode(QLineEdit::Password);
        // The wipe is a change too; had it been recorded, the undo after it would bring "secre"
        // back.
        WipeEdit(edit);
        edit->setEchoMode(QLineEdit::Normal);
        edit->undo();
        EXPECT_EQ(edit->text(), "");
    }
}
