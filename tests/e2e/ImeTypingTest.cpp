// The shipped input method in a real fcitx5 or IBus: installed by the settings panel's
// button, switched on by the Chinese page, and typed with real key presses.
#include "e2e/DesktopSession.h"
#include "practice/forms/PageFixture.h"

#include "platform/core/Cp936.h"
#include "practice/core/MarkLine.h"
#include "practice/forms/LinePicture.h"
#include "practice/forms/PracticeEdit.h"

#include <QPushButton>
#include <QTest>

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

class ImeTypingTest : public PageTest {
protected:
    void InstallShippedFiles()
    {
        for (const char* file : {"KORIN.MB", "KORINNT.IME", "KORIN9X.IME"})
            fs::copy_file(fs::path(ZOBU_BINARY_DIR) / "ZOBU2005" / file, install / file,
                          fs::copy_options::overwrite_existing);
    }
    PracticeEdit* Line1() { return Find<PracticeEdit>("Edit4"); }
};

TEST_F(ImeTypingTest, WubiCodesTypedThroughTheFrameworkCommitTheCharactersOfLineOne)
{
    if (!gIBus) { // IBus runs already: see main
        ASSERT_TRUE(gSession->StartFcitx5(20000)) << gSession->Problem();
    }
    InstallShippedFiles();
    Find<QPushButton>("InstallImeBtn")->click();
    ASSERT_FALSE(messages.empty());
    ASSERT_EQ(messages.back(), QString::fromUtf8("松风五笔安装完成！")) << messages.back().toStdString();

    main->SysSetting.MyImeName = Utf8ToCp936("松风五笔");
    Start(5);
    ASSERT_EQ(Focused(), Line1());

    std::string expected;
    for (const Typed& t : kLineStart) {
        SCOPED_TRACE(t.character);
        ASSERT_TRUE(gSession->TypeKeys(KeysOf(t), 10000)) << gSession->Problem();
        expected += t.character;
        // The commit reaches the edit over the bus: wait for it, bounded.
        (void)QTest::qWaitFor([&] { return Line1()->text().toStdString() == expected; }, 5000);
        ASSERT_EQ(Line1()->text().toStdString(), expected)
            << "after typing " << t.code << "; the framework says:"
            << gSession->LogTail(gIBus ? "ibus-daemon" : "fcitx5");
    }

    // The line picture shows the typed characters right: drawn as for a right entry,
    // with no wrong mark.
    const LinePicture* picture = Find<LinePicture>("ChinaImage1");
    QImage right = picture->Image();
    const LineCounts counts = MarkLine(Utf8ToCp936(expected), Line1()->font(), right, main->TargetLines[4]);
    EXPECT_EQ(counts.right, static_cast<int>(Utf8ToCp936(expected).size()));
    EXPECT_EQ(counts.wrong, 0);
    EXPECT_TRUE(picture->Image() == right);
    for (int y = 0; y < picture->Image().height(); ++y)
        for (int x = 0; x < picture->Image().width(); ++x)
            ASSERT_NE(picture->Image().pixelColor(x, y), kWrongBack) << x << "," << y;
}

} // namespace
