/*
 * Replaces and restores the practice and test texts through the open setup panel and checks the
 * files, the messages and the report. A source file is written to a folder of its own, handed to
 * the file chooser's hook and picked with the text's button; Replace then converts it into the
 * installed file, and Restore copies the backup over it. Known contents tell the outcomes apart:
 * "old text" means untouched, "shipped text" means restored. Message and file dialogs are answered
 * by hooks set before the window exists, while the password form is a real modal dialog driven by
 * WhenModal.
 */
#include "admin/forms/SetupPanel.h"
#include "admin/forms/TPassForm.h"
#include "admin/core/TextReplacement.h"
#include "admin/forms/TextReplacePages.h"
#include "app/forms/TMainWForm.h"
#include "common/FileBytes.h"
#include "common/InstallFixture.h"
#include "common/ModalDriver.h"
#include "common/TempDir.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace zobu;
using test::WhenModal;

namespace {

struct Shown {
    MsgKind kind;
    QString text;
    // Lets a test compare the whole list at once, so an extra message fails as well as a wrong
    // one.
    bool operator==(const Shown&) const = default;
};

class TextReplaceFormTest : public testing::Test {
protected:
    TempDir install;
    TempDir sources;
    std::vector<Shown> messages;
    bool answerYes = true; // the answer to the interrupt question
    QString chosen;        // what the file chooser returns
    std::unique_ptr<TMainWForm> w;
    TextReplacePages* pages = nullptr;

    void SetUp() override
    {
        test::LayOutInstallation(install.path());
        // Overwrites the texts before the window starts, each with a backup of different content,
        // so that no outcome can be mistaken for another.
        for (const char* name : {"Lesson.Dat", "Test.Dat", "ZOBU.OV2", "ZOBU.OV3"})
            WriteBytes(install / name, "old text");
        for (const char* name : {"Lesson.Dam", "Test.Dam", "ZOBU.BV2", "ZOBU.BV3"})
            WriteBytes(install / name, "shipped text");
        SetMessageHook([this](MsgKind k, const QString& t, const QString&, MsgButtons buttons) {
            messages.push_back({k, t});
            // A plain notice has one possible answer. Only a box with a choice takes answerYes.
            return buttons == MsgButtons::Ok || answerYes;
        });
        // An empty list stands for a cancelled chooser.
        SetFileDialogHook([this](const QString&) { return chosen.isEmpty() ? QStringList() : QStringList{chosen}; });
        OverrideScreenSize(QSize(1024, 768));
        w = std::make_unique<TMainWForm>(install.path());
        // Opens the panel for every test, since the pages used below are part of it.
        w->Setup->SpeedButton9Click();
        pages = w->Setup->Texts;
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they are cleared too, but only once the window that
        // calls them is gone.
        w.reset();
        SetMessageHook(nullptr);
        SetFileDialogHook(nullptr);
        OverrideScreenSize(std::nullopt);
    }
    // Chooses a source file through the text's "选择文件" button.
    void Choose(std::size_t text, const std::string& name, const std::string& bytes)
    {
        WriteBytes(sources / name, bytes);
        chosen = QString::fromStdString((sources / name).string());
        pages->Controls[text].Choose->click();
        // Makes any later press of a Choose button act as a cancelled one, unless the test picks a
        // file again.
        chosen.clear();
    }
    QString FrontAndShadow(const char* front, const char* shadow) const
    {
        // The report draws each caption twice, so both labels must carry the same text. They must
        // exist under these names, as the result of findChild is used at once.
        const QString a = w->findChild<QLabel*>(front)->text();
        EXPECT_EQ(a, w->findChild<QLabel*>(shadow)->text()) << front;
        return a;
    }
};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

} // namespace

TEST_F(TextReplaceFormTest, EachEncodingIsConvertedWithItsReport)
{
    const struct {
        const char* what;
        std::size_t text;
        // Sources with zero bytes are given their length, 12 or 6, because a plain literal would
        // end at the first zero. Some literals are split in two, as in "\xfe" "A", because A would
        // otherwise be read as another hex digit of the escape.
        std::string source;
        std::string written;
        // The count shown for what was left out. A Chinese text loses its single-byte characters,
        // so "1234" gives 4. An English text loses CR and LF, which gives 2, while the character
        // outside GBK becomes "?" and is not counted. The accented letter in the UTF-8 case is one
        // letter but counts 2.
        const char* dropped;
        const char* encoding;
        const char* target;
        const char* success;
    } cases[] = {
        {"ANSI, Chinese", 0, "1234\xb0\xa1\xb0\xa2\xb0\xa3", "\xb0\xa1\xb0\xa2\xb0\xa3", "4",
         "系统默认：ANSI 编码格式", "Lesson.Dat", "文章练习文本更换成功！"},
        {"UTF-16 LE, English, CR LF and a character outside GBK", 2,
         std::string("\xff\xfe" "A\0\r\0\n\0~\0\x01\x0e", 12), "A~?", "2", "Unicode 编码格式", "ZOBU.OV2",
         "英文中级练习文本更换成功！"},
        {"UTF-16 BE, Chinese", 0, std::string("\xfe\xff\x4e\x2d\x00\x41", 6), "\xd6\xd0", "1",
         "Unicode big endian 编码格式", "Lesson.Dat", "文章练习文本更换成功！"},
        {"UTF-8, English, a two-byte letter", 3, "\xef\xbb\xbf" "ab\xc3\xa9", "ab", "2", "Unicode(UTF-8) 编码格式",
         "ZOBU.OV3", "英文高级练习文本更换成功！"},
    };
    for (const auto& c : cases) {
        messages.clear();
        Choose(c.text, "source.txt", c.source);
        EXPECT_EQ(pages->Controls[c.text].Edit->text().toStdString(), (sources / "source.txt").string());
        QTest::mouseClick(pages->Controls[c.text].Replace, Qt::LeftButton);
        EXPECT_EQ(ReadBytes(install / c.target), c.written) << c.what;
        EXPECT_EQ(messages, (std::vector<Shown>{{MsgKind::Information, Utf8(c.success)}})) << c.what;
        EXPECT_EQ(FrontAndShadow("UnicodeLabel1", "UnicodeLabel2"), Utf8(c.encoding)) << c.what;
        EXPECT_EQ(FrontAndShadow("WyCharLabel", "WyCharLabel2"), c.dropped) << c.what;
        EXPECT_EQ(pages->P->value(), pages->P->maximum()) << c.what;
        // Progress is measured in bytes of the source, with the byte order mark included, and must
        // have reached the end.
        EXPECT_EQ(pages->P->maximum(), static_cast<int>(c.source.size())) << c.what;
        // The panel is unlocked again and the report hidden.
        EXPECT_FALSE(pages->GGPanel->isVisibleTo(w.get())) << c.what;
        EXPECT_TRUE(w->Setup->OkBtn->isEnabled() && w->Setup->SetupPage->isEnabled()) << c.what;
    }
}

TEST_F(TextReplaceFormTest, InterruptingAsksAndYesKeepsTheOldText)
{
    // Large enough for several steps of the conversion.
    std::string big = "\xff\xfe";
    // Adds the same two-byte character each time, 200002 bytes in all with the byte order mark.
    for (int i = 0; i < 100000; ++i)
        big += std::string("\x2d\x4e", 2);
    for (bool yes : {true, false}) {
        messages.clear();
        answerYes = yes;
        Choose(0, "big.txt", big);
        bool lockedWhileRunning = false;
        // A zero timer fires only when events are handled, and here that happens while the
        // conversion started by the click below is running. The click returns only after the
        // conversion has ended, so the locals captured by reference are still alive.
        QTimer::singleShot(0, [&] {
            lockedWhileRunning = pages->GGPanel->isVisibleTo(w.get()) && !w->Setup->OkBtn->isEnabled()
                && !w->Setup->SetupPage->isEnabled() && pages->BitBtn48->isEnabled();
            pages->BitBtn48->click();
        });
        QTest::mouseClick(pages->Controls[0].Replace, Qt::LeftButton);
        EXPECT_TRUE(lockedWhileRunning);
        // Stops the test before the two messages are read by index.
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages[0], (Shown{MsgKind::Warning, Utf8("你真的要中断文本的更换吗？请确认！")}));
        if (yes) {
            // An interruption is reported with the general failure message, the one that also
            // names a file that is too small.
            EXPECT_EQ(messages[1],
                      (Shown{MsgKind::Error, Utf8("由于文件太小（必须大于3个字节）或者其他原因，文章练习文本更换失败！")}));
            EXPECT_EQ(ReadBytes(install / "Lesson.Dat"), "old text");
        } else {
            EXPECT_EQ(messages[1], (Shown{MsgKind::Information, Utf8("文章练习文本更换成功！")}));
            // 100000 characters at two bytes each. The byte order mark of the source is not
            // written.
            EXPECT_EQ(ReadBytes(install / "Lesson.Dat").size(), 200000u);
            // Puts the old text back, so that the rounds do not depend on their order.
            WriteBytes(install / "Lesson.Dat", "old text");
        }
    }
}

TEST_F(TextReplaceFormTest, FailuresAndEmptyChoicesAreReported)
{
    // Nothing chosen.
    pages->Controls[1].Replace->click();
    EXPECT_EQ(messages, (std::vector<Shown>{{MsgKind::Information, Utf8("请选择好待更换的文本文件！")}}));
    // Too small: an error box for three texts, an information box for the advanced English one.
    for (std::size_t text : {0u, 3u}) {
        messages.clear();
        // Three bytes is the largest size still refused, as a text must have more than 3.
        Choose(text, "small.txt", "abc");
        pages->Controls[text].Replace->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, text == 3 ? MsgKind::Information : MsgKind::Error);
        EXPECT_TRUE(messages[0].text.endsWith(Utf8("更换失败！")));
    }
    EXPECT_EQ(ReadBytes(install / "Lesson.Dat"), "old text");
    // A file of random bytes is no text: named in the message, the text stays.
    std::string noise(200 * 1024, '\0');
    // A fixed seed gives the same noise on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps around by definition, and the shift takes the better mixed upper bits.
    unsigned seed = 7;
    for (char& b : noise)
        b = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    for (std::size_t text : {0u, 3u}) {
        messages.clear();
        Choose(text, "noise.bin", noise);
        pages->Controls[text].Replace->click();
        const QString path = QString::fromStdString((sources / "noise.bin").string());
        EXPECT_EQ(messages, (std::vector<Shown>{{text == 3 ? MsgKind::Information : MsgKind::Error,
                                                 Utf8("“%1”不是文本文件（含有空字节、控制字符或不合编码的字节），%2没有更换。")
                                                     .arg(path, Utf8(ReplaceableTexts[text].Name))}}));
        // Rejected before anything is written: the installed text is not even shortened.
        EXPECT_EQ(ReadBytes(install / ReplaceableTexts[text].Target), "old text");
    }
    // A cancelled chooser leaves the edit as it was.
    pages->Controls[3].Choose->click();
    // Choose() has emptied the hook's answer, so this press counts as cancelled and the path from
    // the last round stays.
    EXPECT_TRUE(pages->Controls[3].Edit->text().endsWith("noise.bin"));
}

TEST_F(TextReplaceFormTest, TheTestTextNeedsTheAdministratorAndTheOthersDoNot)
{
    const QString refused = Utf8("你没有更改测试文本的权限!请与管理员联系。");
    // Picked once for both passwords, because a refusal leaves the chosen path in the edit.
    Choose(1, "test.txt", "\xb0\xa1\xb0\xa2");
    // The wrong password comes first, while the file still holds the old text, so a replacement in
    // spite of the refusal would show.
    for (const char* password : {"wrong", "60291847"}) {
        messages.clear();
        // Has to be set up before the button is pressed: the password form is modal, and the click
        // does not return until the form is closed.
        auto ran = WhenModal<TPassForm>([=](TPassForm* form) {
            form->Edit->setText(password);
            form->BitBtn1->click();
        });
        pages->Controls[1].Replace->click();
        EXPECT_TRUE(*ran);
        const bool right = std::string(password) == "60291847";
        EXPECT_EQ(ReadBytes(install / "Test.Dat"), right ? "\xb0\xa1\xb0\xa2" : "old text");
        EXPECT_EQ(messages.front().text, right ? Utf8("文章测试文本更换成功！") : refused);
    }

    // Restoring asks too, after checking the backup is there.
    std::filesystem::rename(install / "Test.Dam", install / "Test.Dam.away");
    messages.clear();
    // Would cancel the form if it came up, so that a failure shows in the flag and does not leave
    // the test hanging.
    auto notAsked = WhenModal<TPassForm>([](TPassForm* form) { form->BitBtn2->click(); }, 300);
    pages->Controls[1].Restore->click();
    EXPECT_EQ(messages, (std::vector<Shown>{{MsgKind::Error, Utf8("软件已经被破坏，无法恢复为默认文本，请重新安装！")}}));
    // The restore with the right password further down needs the backup in its place again.
    std::filesystem::rename(install / "Test.Dam.away", install / "Test.Dam");
    // Waits longer than the 300 given to WhenModal, so this watch is over before the next one is
    // set up.
    QTest::qWait(400);
    EXPECT_FALSE(*notAsked);

    messages.clear();
    auto ran = WhenModal<TPassForm>([](TPassForm* form) {
        form->Edit->setText("60291847");
        form->BitBtn1->click();
    });
    pages->Controls[1].Restore->click();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(ReadBytes(install / "Test.Dat"), "shipped text");
    EXPECT_EQ(messages, (std::vector<Shown>{{MsgKind::Information, Utf8("文章测试文本已恢复为默认文本！")}}));

    // The practice texts never ask.
    messages.clear();
    // One watch covers both steps, a restore and a replacement, and neither may bring up the
    // password form.
    auto asked = WhenModal<TPassForm>([](TPassForm* form) { form->BitBtn2->click(); }, 300);
    pages->Controls[2].Restore->click();
    Choose(0, "article.txt", "\xb0\xa1\xb0\xa2");
    pages->Controls[0].Replace->click();
    QTest::qWait(400);
    EXPECT_FALSE(*asked);
    EXPECT_EQ(ReadBytes(install / "ZOBU.OV2"), "shipped text");
    EXPECT_EQ(ReadBytes(install / "Lesson.Dat"), "\xb0\xa1\xb0\xa2");
}
