/*
 * Tests two form helpers: the error box shown for an exception that leaves an event handler, and
 * the label that draws its caption twice for a shadow. For the first, a message hook records what
 * would have been shown, so no real box waits for a click.
 */
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ShadowLabel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <stdexcept>

using namespace zobu;

namespace {

class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("无法打开文件 ZOBU.OV1");
        return QObject::event(e);
    }
};

} // namespace

TEST(ErrorBox, AnEscapingExceptionIsShownOnceAndTheLoopGoesOn)
{
    std::vector<std::pair<MsgKind, QString>> shown;
    SetMessageHook([&](MsgKind k, const QString& t, const QString&, MsgButtons) {
        shown.emplace_back(k, t);
        return true;
    });
    Thrower t;
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&t, &e);
    // One event is delivered directly and one through the queue, so two errors are expected, one
    // for each throw.
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    // The hook refers to the local vector and must be removed before that goes away.
    SetMessageHook(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, MsgKind::Error);
    EXPECT_EQ(shown[0].second, QString::fromUtf8("无法打开文件 ZOBU.OV1"));
}

TEST(ShadowLabel, WritesBothCaptionsOnePixelApart)
{
    QWidget parent;
    ShadowLabel pair(&parent, "Label24", "Label1", "a", QFont(), Qt::blue, Qt::white, QPoint(10, 20));
    pair.setText(QString::fromUtf8("作者"));
    auto* front = parent.findChild<QLabel*>("Label24");
    auto* shadow = parent.findChild<QLabel*>("Label1");
    ASSERT_TRUE(front && shadow);
    EXPECT_EQ(front->text(), shadow->text());
    EXPECT_EQ(shadow->mapTo(&parent, QPoint()) - front->mapTo(&parent, QPoint()), QPoint(1, 1));
    EXPECT_EQ(front->mapTo(&parent, QPoint()), QPoint(10, 20));
}
