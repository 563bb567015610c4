// The shipped input method in a real fcitx5 or IBus: installed by the settings panel's
// button, switched on by the Chinese page, and typed with real key presses.
#include "e2e/DesktopSession.h"
#include "practice/forms/PageFixture.h"

#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "practice/core/MarkLine.h"
#include "practice/forms/LinePicture.h"
#include "practice/forms/PracticeEdit.h"
#include "platform/forms/ImeService.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <filesystem>

namespace zobu::test {
extern DesktopSession* gSession;
extern bool gIBus;
} // namespace zobu::test

using namespace zobu;
using namespace zobu::test;
namespace fs = std::filesystem;

namespace {

// The first characters of line 1 of the fixture text and their codes in the shipped
// table. A code commits with the space bar; in fcitx5 a code of four keys commits by
// itself (the table's AutoSelect), in IBus it too waits for the space bar.
struct Typed {
    const char* character;
    const char* code;
};
const Typed kLineStart[] = {{"中", "k"}, {"文", "yygy"}, {"人", "w"}, {"民", "n"}, {"大", "dd"}, {"会", "wf"}};

QStringList KeysOf(const Typed& t)
{
    QStringList keys;
    for (const char* k = t.code; *k; ++k)
        keys << QString(QChar(*k));
    if (keys.size() < 4 || gIBus)
        keys << "space";
    return keys;
}

// The input methods of fcitx5's current group, the ones it switches among.
QStringList Fcitx5GroupMethods()
{
    QDBusInterface controller("org.fcitx.Fcitx5", "/controller", "org.fcitx.Fcitx.Controller1");
    const QDBusReply<QString> group = controller.call("CurrentInputMethodGroup");
    const QDBusMessage info = controller.call("InputMethodGroupInfo", group.value());
    QStringList names;
    if (info.arguments().size() != 2)
        return names;
    const auto items = info.arguments()[1].value<QDBusArgument>();
    items.beginArray();
    while (!items.atEnd()) {
        QString name, layout;
        items.beginStructure();
        items >> name >> layout;
        items.endStructure();
        names << name;
    }
    items.endArray();
    return names;
}

class ImeTypingTest : public PageTest {
protected:
    void InstallShippedFiles()
    {
        for (const char* file : {"KORIN.MB", "KORINNT.IME", "KORIN9X.IME"})
            fs::copy_file(fs::path(ZOBU_BINARY_DIR) / "ZOBU2005" / file, install / file,
                          fs::copy_options::overwrite_existing);
    }
    // The framework runs (fcitx5 is started by the first test that needs it; IBus runs
    // already, see main) with the shipped input method installed by the settings
    // panel's button, twice.
    void InstallThroughTheFramework()
    {
        static bool fcitx5Started = false;
        if (!gIBus && !fcitx5Started) {
            ASSERT_TRUE(gSession->StartFcitx5(20000)) << gSession->Problem();
            fcitx5Started = true;
        }
        InstallShippedFiles();
        for (int press = 0; press < 2; ++press) {
            Find<QPushButton>("InstallImeBtn")->click();
            ASSERT_EQ(messages.size(), press + 1u);
            ASSERT_EQ(messages.back(), QString::fromUtf8("松风五笔安装完成！"))
                << messages.back().toStdString()
                << "\nthe framework says:" << gSession->LogTail(gIBus ? "ibus-daemon" : "fcitx5");
        }
        messages.clear();
        if (!gIBus) {
            EXPECT_EQ(Fcitx5GroupMethods().count("korin"), 1) << Fcitx5GroupMethods().join(" ").toStdString();
        }
    }
    PracticeEdit* Line1() { return Find<PracticeEdit>("Edit4"); }
    // Types codes into line 1 as they come, waiting for each commit.
    void TypeCodes(const std::vector<Typed>& codes)
    {
        std::string expected = Line1()->text().toStdString();
        for (const Typed& t : codes) {
            SCOPED_TRACE(t.code);
            ASSERT_TRUE(gSession->TypeKeys(KeysOf(t), 10000)) << gSession->Problem();
            expected += t.character;
            // In fcitx5 a code of four keys that several entries share commits with the
            // next key.
            if (!gIBus && std::strlen(t.code) == 4 && &t != &codes.back())
                continue;
            // The commit reaches the edit over the bus: wait for it, bounded.
            (void)QTest::qWaitFor([&] { return Line1()->text().toStdString() == expected; }, 5000);
            ASSERT_EQ(Line1()->text().toStdString(), expected)
                << "the framework says:" << gSession->LogTail(gIBus ? "ibus-daemon" : "fcitx5");
        }
    }
};

TEST_F(ImeTypingTest, WubiCodesTypedThroughTheFrameworkCommitTheCharactersOfLineOne)
{
    ASSERT_NO_FATAL_FAILURE(InstallThroughTheFramework());

    main->SysSetting.MyImeName = Utf8ToCp936("松风五笔");
    Start(5);
    ASSERT_EQ(Focused(), Line1());

    ASSERT_NO_FATAL_FAILURE(TypeCodes({std::begin(kLineStart), std::end(kLineStart)}));
    const std::string expected = Line1()->text().toStdString();

    // The line picture shows the typed characters right: it is what a right entry of
    // them draws (the line begins with them), with no wrong mark anywhere.
    const LinePicture* picture = Find<LinePicture>("ChinaImage1");
    QImage right = picture->Image();
    ASSERT_EQ(MarkLine(Utf8ToCp936(expected), Line1()->font(), right, main->Session.Target(4)).wrong, 0);
    EXPECT_TRUE(picture->Image() == right);
    for (int y = 0; y < picture->Image().height(); ++y)
        for (int x = 0; x < picture->Image().width(); ++x)
            ASSERT_NE(picture->Image().pixelColor(x, y), kWrongBack) << x << "," << y;
}

// The keys of the composition are counted, against the fewest the text needs with
// the shipped table: 中国人民 typed with its word code takes fewer than four keys a
// character and leaves nothing to shorten; typed character by character with full
// codes, the report names the word and its code.
class ImeKeysTest : public ImeTypingTest {
protected:
    // Types codes into line 1 of a text of 中国人民 and returns the report's 码长 and
    // its list of shorter codes.
    std::pair<double, QString> TypeAndReport(const std::vector<Typed>& codes)
    {
        InstallThroughTheFramework();
        if (HasFatalFailure())
            return {};
        main->SysSetting.MyImeName = Utf8ToCp936("松风五笔");
        fs::copy_file(fs::path(ZOBU_BINARY_DIR) / "ZOBU2005" / "ZOBU.FSW", install / "ZOBU.FSW",
                      fs::copy_options::overwrite_existing);
        std::string text;
        for (int line = 0; line < 12; ++line)
            text += Utf8ToCp936("中国人民一二三四五六七八九十一二三四五六七八九十一二三四五六") + "\r\n";
        WriteFileBytes(install / "ZOBU.OV5", text);
        Start(5);
        EXPECT_EQ(Focused(), Line1());
        TypeCodes(codes);
        if (HasFatalFailure())
            return {};
        const auto report = RunToReport([&] { main->BitBtn14Click(8888); });
        const QStringList lines = report.at("KeyFiguresLabel").split('\n');
        EXPECT_EQ(lines.size(), 3) << report.at("KeyFiguresLabel").toStdString();
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromUtf8("^码长 ([0-9.]+)　理论码长 1.00$")).match(lines.value(1));
        EXPECT_TRUE(m.hasMatch()) << lines.value(1).toStdString();
        return {m.captured(1).toDouble(), lines.value(2)};
    }
};

TEST_F(ImeKeysTest, TheWordCodeLeavesNothingToShorten)
{
    const auto [keyLength, list] = TypeAndReport({{"中国人民", "klwn"}});
    ASSERT_FALSE(HasFatalFailure());
    // Four keys, and in IBus the space that commits them.
    EXPECT_DOUBLE_EQ(keyLength, gIBus ? 1.25 : 1.0);
    EXPECT_EQ(list, QString::fromUtf8("可用更短编码的字词：无"));
}

TEST_F(ImeKeysTest, FullCodesListTheWordCode)
{
    const auto [keyLength, list] = TypeAndReport({{"中", "khk"}, {"国", "lgyi"}, {"人", "wwww"}, {"民", "nav"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(keyLength, gIBus ? 4.5 : 4.0);
    EXPECT_EQ(list, QString::fromUtf8("可用更短编码的字词：中国人民 klwn"));
}

// Chinese input switched on while an English line has the focus, by the framework's
// hotkey or from outside the program: the letters still reach the line as typed, and
// no candidate box composes them.
TEST_F(ImeTypingTest, ChineseInputSwitchedOnInAnEnglishLineLeavesItsLettersAlone)
{
    ASSERT_NO_FATAL_FAILURE(InstallThroughTheFramework());
    main->SysSetting.MyImeName = Utf8ToCp936("松风五笔");
    Start(1);
    auto* line1 = Find<PracticeEdit>("Edit1");
    ASSERT_EQ(Focused(), line1);
    // fcitx5 switches with Ctrl+Space; IBus leaves its hotkey to a panel, which the
    // private desktop does not run: the engine is switched on over the bus instead.
    if (gIBus)
        ImeService::SwitchTo(QString::fromUtf8("松风五笔"));
    else
        ASSERT_TRUE(gSession->TypeKeys({"ctrl+space"}, 10000)) << gSession->Problem();
    const QStringList letters = {"a", "s", "d", "f", "g"};
    ASSERT_TRUE(gSession->TypeKeys(letters, 10000)) << gSession->Problem();
    (void)QTest::qWaitFor([&] { return line1->text() == letters.join(""); }, 3000);
    EXPECT_EQ(line1->text(), letters.join("")) << "the framework says:"
                                               << gSession->LogTail(gIBus ? "ibus-daemon" : "fcitx5");
    RunToReport([&] { main->BitBtn14Click(7777); });
}

} // namespace
