#include "platform/forms/ShadowLabel.h"

#include "platform/forms/Fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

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

// Notes the area of each paint of the labels it watches.
struct PaintAreas : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

QImage Shown(QWidget& w)
{
    QApplication::processEvents();
    return w.grab().toImage();
}

// A countdown's tick repaints only the digits that change, and what shows is what a
// caption made with the new text shows.
TEST(ShadowLabelTest, ATickRepaintsOnlyTheDigitsThatChange)
{
    QFont font;
    font.setPixelSize(14);
    auto make = [&](QWidget& parent, const char* text) {
        parent.resize(200, 40);
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, Qt::darkCyan);
        parent.setPalette(p);
        parent.setAutoFillBackground(true);
        return new ShadowLabel(&parent, "Front", "Shadow", QString::fromUtf8(text), font, Qt::yellow, Qt::black,
                               QPoint(10, 8));
    };
    QWidget parent, fresh;
    ShadowLabel* label = make(parent, "剩余练习时间：59分59秒");
    parent.show();
    Shown(parent);
    PaintAreas areas;
    label->front()->installEventFilter(&areas);
    label->setText(QString::fromUtf8("剩余练习时间：59分58秒"));
    QApplication::processEvents();
    label->front()->removeEventFilter(&areas);
    const QImage after = Shown(parent);
    ASSERT_FALSE(areas.painted.isEmpty());
    EXPECT_LT(areas.painted.boundingRect().width(), label->front()->width() / 4) << areas.painted.boundingRect().width();

    make(fresh, "剩余练习时间：59分58秒");
    fresh.show();
    EXPECT_EQ(after, Shown(fresh));
}

// A caption of one line draws its text where a plain label draws it, in every font
// the windows use; a caption of two lines too.
TEST(ShadowLabelTest, ACaptionDrawsAsAPlainLabelDraws)
{
    const QFont latin = [] { QFont f; f.setPixelSize(13); return f; }();
    for (const QFont& font : {SongFont(12), SongFont(16, true), SongFont(24, true), latin, LatinPracticeFont()})
        for (const char* text : {"剩余练习时间：59分59秒", "Ver:1.517", "作者：林远舟", "两行\n文字"}) {
            SCOPED_TRACE(font.toString().toStdString() + " " + text);
            QWidget parent;
            ShadowLabel label(&parent, "Front", "Shadow", QString::fromUtf8(text), font, Qt::yellow, Qt::black, QPoint());
            QLabel plain(QString::fromUtf8(text));
            plain.setFont(font);
            plain.setPalette(label.front()->palette());
            plain.setAttribute(Qt::WA_TranslucentBackground);
            plain.setFixedSize(label.front()->size());
            EXPECT_EQ(label.front()->grab().toImage(), plain.grab().toImage());
        }
}

} // namespace
