#include "platform/forms/ShadowLabel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

using namespace zobu;

namespace {

// A caption and its shadow always hold the same text and are sized to it; a text of
// the same width (a countdown's next second) keeps the caption's place and size.
TEST(ShadowLabelTest, BothLabelsFollowTheTextAndItsWidth)
{
    QWidget parent;
    QFont font;
    font.setPixelSize(14);
    ShadowLabel label(&parent, "Front", "Shadow", QString::fromUtf8("59分59秒"), font, Qt::black, Qt::white,
                      QPoint(10, 8));
    for (const char* text : {"59分58秒", "00分00秒", "剩余时间：01分00秒", "1", "", "两行\n文字", "59分58秒"}) {
        const QString t = QString::fromUtf8(text);
        label.setText(t);
        EXPECT_EQ(label.front()->text(), t) << text;
        EXPECT_EQ(label.shadow()->text(), t) << text;
        if (t.isEmpty() || t.contains(u'\n'))
            continue;
        EXPECT_EQ(label.front()->width(), label.front()->sizeHint().width()) << text;
        EXPECT_EQ(label.shadow()->geometry(), label.front()->geometry().translated(1, 1)) << text;
        EXPECT_EQ(label.size(), label.front()->size() + QSize(1, 1)) << text;
        EXPECT_EQ(label.pos(), QPoint(10, 8)) << text;
    }
}

} // namespace
