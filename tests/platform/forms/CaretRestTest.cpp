/*
 * Checks that CaretRest stops the text caret's blinking after a quiet time and starts it again on
 * a key or a click. Repaints of a focused edit are counted while the event loop runs, since each
 * blink repaints it. The flash time is application-wide, so the test restores the desktop's value
 * at the end.
 */
#include "platform/forms/CaretRest.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

using namespace zobu;
using namespace std::chrono_literals;

namespace {

class CountingEdit : public QLineEdit {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QLineEdit::paintEvent(event);
    }
};

// Paint events of the edit while the loop runs for ms.
int PaintsDuring(CountingEdit& edit, int ms)
{
    edit.paints = 0;
    QTest::qWait(ms);
    return edit.paints;
}

} // namespace

TEST(CaretRest, TheCaretHoldsStillWhenIdleAndBlinksAgainOnAKey)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int desktopFlash = hints->cursorFlashTime();
    // A cycle of 400 ms toggles the caret every 200 ms, so a 250 ms window must see a repaint.
    hints->setCursorFlashTime(400);
    {
        CountingEdit edit;
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));

        CaretRest rest(300ms);
        EXPECT_GE(PaintsDuring(edit, 250), 1) << "the caret blinks while the learner works";
        QTest::qWait(200);
        EXPECT_TRUE(rest.Resting());
        EXPECT_EQ(PaintsDuring(edit, 700), 0) << "an idle edit is not repainted";

        QTest::keyClick(&edit, Qt::Key_A);
        EXPECT_FALSE(rest.Resting());
        EXPECT_EQ(hints->cursorFlashTime(), 400);
        EXPECT_GE(PaintsDuring(edit, 250), 1);

        // Keys keep it blinking: the quiet time counts from the last one.
        for (int i = 0; i < 4; ++i) {
            // Four gaps of 120 ms make 480 ms, more than the 300 ms limit, yet no single gap
            // reaches it.
            QTest::qWait(120);
            QTest::keyClick(&edit, Qt::Key_B);
        }
        EXPECT_FALSE(rest.Resting());
        QTest::qWait(500);
        EXPECT_TRUE(rest.Resting());
        QTest::mouseClick(&edit, Qt::LeftButton);
        EXPECT_FALSE(rest.Resting()) << "a click wakes it too";
        QTest::qWait(500);
        // The watcher must go while resting, or the check after this block would prove nothing.
        ASSERT_TRUE(rest.Resting());
    }
    EXPECT_EQ(hints->cursorFlashTime(), 400) << "the blink is given back when the watcher goes";
    hints->setCursorFlashTime(desktopFlash);
}
