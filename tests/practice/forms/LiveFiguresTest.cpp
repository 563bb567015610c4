#include "PageFixture.h"

#include "progress/forms/LiveFiguresLabel.h"

#include <QPushButton>
#include <QTimer>
#include <QTest>

using namespace zobu;
using namespace zobu::test;

namespace {

using LiveFiguresTest = PageTest;

// Every visible control of the page that lies under the label, by name.
QStringList Covered(QWidget* page, QWidget* label)
{
    QStringList covered;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w == label || !w->isVisible() || w->isAncestorOf(label))
            continue;
        const QRect place(w->mapTo(page, QPoint(0, 0)), w->size());
        if (place.intersects(label->geometry()))
            covered << w->objectName();
    }
    return covered;
}

// While typing, each page shows the speed and accuracy of what is typed so far,
// refreshed by its timer, in a place that covers no control at a small and a large
// window size; the figures go when the practice ends.
TEST_F(LiveFiguresTest, PagesShowCurrentFiguresWithoutCoveringControls)
{
    struct Case {
        int kind;
        const char* label;
        const char* endButton;
        std::function<void(LiveFiguresTest&)> type;
        const char* shown;
    };
    const Case cases[] = {
        {1, "EnglishFigures", "BitBtn14", [](LiveFiguresTest& t) { t.TypeKeys(EnglishLine(0).substr(0, 8) + "ZZ"); },
         "速度 16.0/分\n正确 80.0%"},
        {5, "ChineseFigures", "BitBtn18", [](LiveFiguresTest& t) { t.Commit("中文人民巾"); }, "速度 8.0/分\n正确 80.0%\n击键：无法统计"},
        // Characters that come as key presses were composed where the page cannot see.
        {5, "ChineseFigures", "BitBtn18", [](LiveFiguresTest& t) {
             for (const QChar c : QStringLiteral("中文人民巾"))
                 QTest::sendKeyEvent(QTest::Click, t.Focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
         },
         "速度 8.0/分\n正确 80.0%\n击键：无法统计"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Start(c.kind);
        main->LxTimer1->stop(); // 30 seconds in, and the clock held there
        main->Session.SetRemain(main->Session.Total() - 30);
        auto* label = Find<LiveFiguresLabel>(c.label);
        c.type(*this);
        QTest::qWait(LiveFiguresLabel::kIntervalMs + 200);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.shown));
        for (QSize size : {QSize(640, 480), QSize(1600, 1000)}) {
            main->resize(size);
            QApplication::processEvents();
            EXPECT_TRUE(label->isVisible());
            EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
            EXPECT_EQ(Covered(label->parentWidget(), label), QStringList());
        }
        RunToReport([&] { Find<QPushButton>(c.endButton)->click(); });
        label->Refresh();
        EXPECT_TRUE(label->text().isEmpty());
    }
}

} // namespace
