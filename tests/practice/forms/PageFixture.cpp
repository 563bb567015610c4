/*
 * Builds the small installation the page tests run on and gives them ways to type, commit and end
 * a lesson. SetUp writes the texts, key rectangles and code table, turns message boxes into a
 * list, fixes the screen size and shows an active main window; TearDown undoes this. The input
 * helpers send to the focused widget, so they depend on that window staying active. The generated
 * lines differ from one another, which lets a test tell from a target which line of the file it
 * is.
 */
#include "PageFixture.h"

#include "common/InstallFixture.h"

#include "platform/core/Cp936.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"
#include "wubi/core/CodeTable.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <fstream>

namespace zobu::test {

// Keys lie in a grid of ten columns with cells of 50 by 30, and gaps keep neighbours apart. Key 26
// is in column 6 of row 2: left 300, top 60, right 340, bottom 85.
KeyRect FixtureKeyRect(int n)
{
    const int left = (n % 10) * 50;
    const int top = (n / 10) * 30;
    return {left, top, left + 40, top + 25};
}

std::string ChineseLine(int k)
{
    static const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百", "千"};
    if (k == 0) {
        std::string line = "中文人民大会堂前面";
        for (int i = 0; i < 21; ++i)
            line += kNumerals[0];
        return line;
    }
    std::string line;
    for (int i = 0; i < 30; ++i)
        line += kNumerals[k % 12];
    return line;
}

std::string EnglishLine(int k)
{
    // Each line ends with the space after its last word, as lines of running text do.
    if (k == 0)
        return "aA: " + std::string(55, 'x') + " ";
    return std::string(59, static_cast<char>('a' + k)) + " ";
}

void WritePageTexts(const std::filesystem::path& install)
{
    std::vector<KeyRect> rects;
    for (int n = 0; n < kKeyRectCount; ++n)
        rects.push_back(FixtureKeyRect(n));
    WriteFileBytes(install / "ZOBU.KPF", EncodeKeyRects(rects));
    std::string english, chinese;
    for (int k = 0; k < 8; ++k)
        english += EnglishLine(k) + "\r\n";
    // Twelve lines are two full pages of six, so a page turn reaches text that the first page did
    // not show.
    for (int k = 0; k < 12; ++k)
        chinese += Utf8ToCp936(ChineseLine(k)) + "\r\n";
    WriteFileBytes(install / "ZOBU.OV1", english);
    WriteFileBytes(install / "ZOBU.OV5", chinese);
    // Words are held in code page 936, so they are converted here; the codes are plain ASCII and
    // stay as they are.
    const auto record = [](const char* word, const char* code) { return CodeRecord{Utf8ToCp936(word), code}; };
    WriteFileBytes(install / "ZOBU.FSW",
                   EncodeCodeTable({record("中", "k"), record("中文", "khyy"), record("中文人", "kyw"),
                                    record("中文人民", "kywn"), record("中文人民大会", "kywd"),
                                    record("文", "yygy"), record("文人", "yywu")}));
}

void PageTest::SetUp()
{
    std::ofstream(install / "AdminPassword.txt") << "60291847\n";
    WritePageTexts(install.path());
    test::LayOutInstallation(install.path());
    // A real message box would wait for a click and block the test. The hook keeps the text and
    // answers true at once.
    SetMessageHook([this](MsgKind, const QString& text, const QString&, MsgButtons) {
        messages.push_back(text);
        return true;
    });
    OverrideScreenSize(QSize(1024, 768));
    main = std::make_unique<TMainWForm>(install.path());
    main->SysSetting.LxTime = 600;
    main->SysSetting.EnglishHelp = true;
    main->SysSetting.AutoHelp = true;
    main->show();
    // On an X server without a window manager a window is active only when it asks.
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
}

void PageTest::TearDown()
{
    // The window goes first, while the hook and the screen size it was made under still hold. The
    // hook refers to this fixture and must not outlive it.
    main.reset();
    SetMessageHook(nullptr);
    OverrideScreenSize(std::nullopt);
}

void PageTest::Start(int kind)
{
    main->StartLesson(kind);
    // The window stays active through the start: the caret is in line 1.
    ASSERT_TRUE(main->isActiveWindow());
}

QWidget* PageTest::Focused() const
{
    return QApplication::focusWidget();
}

void PageTest::TypeKeys(const std::string& text)
{
    // The focus is asked for again at each key, because a full line moves it to the next edit.
    // Text outside Latin-1 does not work here; Commit takes that.
    for (const QChar c : QString::fromUtf8(text))
        QTest::keyClick(Focused(), c.toLatin1());
}

void PageTest::Commit(const std::string& text)
{
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(text));
    // The whole string arrives as one input method event at one edit, so spreading it over further
    // lines is left to the page.
    QApplication::sendEvent(Focused(), &event);
}

// The call in end does not return while the modal report is open, so a timer started beforehand
// reads and closes the report from within the dialog's event loop. Labels the report lacks are
// left out of the map.
std::map<std::string, QString> PageTest::RunToReport(const std::function<void()>& end)
{
    std::map<std::string, QString> shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* report = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!report)
            return;
        for (const char* name : {"Label9", "SumLabel", "RnoLabel", "WnoLabel", "RLiLabel", "WLiLabel", "AvgNoLabel",
                                 "KeyFiguresLabel"})
            if (auto* label = report->findChild<QLabel*>(name))
                shown[name] = label->text();
        report->close();
    });
    poll.start();
    end();
    // The window manager gives the activation back when the report closes.
    QApplication::setActiveWindow(main.get());
    return shown;
}

} // namespace zobu::test
