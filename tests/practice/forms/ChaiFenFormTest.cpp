// F1 on the Chinese page opens the decomposition window of the character at the caret;
// its return button, Enter and Esc close it.
#include "PageFixture.h"

#include "platform/forms/PageControl.h"
#include "practice/forms/PracticeEdit.h"
#include "wubi/core/ChaiFenDiagram.h"
#include "platform/forms/DevicePicture.h"
#include "wubi/forms/TChaiFenForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace zobu;
using namespace zobu::test;

namespace {

// What the window showed before it was closed.
struct Shown {
    bool opened = false;
    QString title, character, shortCode, fullLetters, word1, code1;
    QPoint at;
    int blackSlots = 0;     // slots of the full-code row with black pixels
    bool greenMark = false; // a green identification layer in the full-code row
};

bool SlotHas(const QImage& image, int slot, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = DiagramSlotX(slot); x < DiagramSlotX(slot) + 17; ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

class ChaiFenFormTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        for (const char* name : {"ZOBU.CFT", "ZOBU.ZGF"})
            std::filesystem::copy_file(std::filesystem::path(ZOBU_BINARY_DIR) / "ZOBU2005" / name, install / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // Presses F1 in the focused edit and closes the window that opens with close.
    Shown PressF1(const std::function<void(TChaiFenForm*)>& close)
    {
        Shown shown;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = qobject_cast<TChaiFenForm*>(QApplication::activeModalWidget());
            if (!form || shown.opened)
                return;
            shown.opened = true;
            shown.title = form->windowTitle();
            shown.at = form->pos();
            shown.character = form->findChild<QLabel*>("OneLabel1")->text();
            shown.shortCode = form->findChild<QLabel*>("JmLabel1")->text();
            shown.fullLetters = form->findChild<QLabel*>("QmLabel1")->text();
            shown.word1 = form->findChild<QLabel*>("ZzLabel1")->text();
            shown.code1 = form->findChild<QLabel*>("BmLabel1")->text();
            const QImage& full = form->findChild<DevicePicture*>("QmImage")->Image();
            for (int slot = 0; slot < kDiagramSlots; ++slot) {
                shown.blackSlots += SlotHas(full, slot, Qt::black) ? 1 : 0;
                shown.greenMark = shown.greenMark || SlotHas(full, slot, QColor(0, 128, 0));
            }
            close(form);
        });
        poll.start();
        QTest::keyClick(Focused(), Qt::Key_F1);
        // Give a window that should not open the time to do so.
        QTest::qWait(50);
        return shown;
    }
};

TEST_F(ChaiFenFormTest, F1ShowsTheCharacterAtTheCaretUntilReturn)
{
    Start(5);
    const auto click = [](TChaiFenForm* f) { QTest::mouseClick(f->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton); };
    const auto enter = [](TChaiFenForm* f) { QTest::keyClick(f, Qt::Key_Return); };
    const auto escape = [](TChaiFenForm* f) { QTest::keyClick(f, Qt::Key_Escape); };
    const struct {
        const char* typed;  // committed before F1
        std::function<void(TChaiFenForm*)> close;
        const char* character;
        const char* shortCode;
        const char* fullLetters;
        const char* word1;
        int blackSlots;
        bool greenMark;
    } cases[] = {
        {"", click, "中", "k", "khk", "中文", 3, true},
        {"中", enter, "文", "yygy", "yygy", "文人", 4, false},
        {"", escape, "文", "yygy", "yygy", "文人", 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        Commit(c.typed);
        QWidget* edit = Focused();
        const Shown shown = PressF1(c.close);
        ASSERT_TRUE(shown.opened);
        EXPECT_EQ(shown.title, QString::fromUtf8("汉字拆分图示"));
        EXPECT_EQ(shown.at, main->mapToGlobal(main->PageControl1->pos()));
        EXPECT_EQ(shown.character, QString::fromUtf8(c.character));
        EXPECT_EQ(shown.shortCode, c.shortCode);
        EXPECT_EQ(shown.fullLetters, c.fullLetters);
        EXPECT_EQ(shown.word1, QString::fromUtf8(c.word1));
        EXPECT_EQ(shown.blackSlots, c.blackSlots);
        EXPECT_EQ(shown.greenMark, c.greenMark);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(main->focusWidget(), edit);
        // The offscreen platform does not hand activation back by itself.
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // Nothing opens with AutoHelp off, nor for a character the code table lacks.
    main->SysSetting.AutoHelp = false;
    EXPECT_FALSE(PressF1([](TChaiFenForm* f) { f->close(); }).opened);
    main->SysSetting.AutoHelp = true;
    Commit("文");
    EXPECT_TRUE(main->findChild<QLabel*>("BmLabel1")->text().isEmpty());
    EXPECT_FALSE(PressF1([](TChaiFenForm* f) { f->close(); }).opened);
}

} // namespace
