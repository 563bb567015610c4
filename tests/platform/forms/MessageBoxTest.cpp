#include "platform/forms/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

using namespace zobu;

// A box with a short text is still wide enough for its title, which the window
// manager would cut otherwise.
TEST(MessageBox, IsAsWideAsItsTitle)
{
    const QString titles[] = {QString::fromUtf8(" 警 告"), QString::fromUtf8("云梯录入教程（ZOBU2005） Ver:1.517 正式版"),
                              QString::fromUtf8("字根字库文件已损坏，无法继续字根练习，请重新安装程序")};
    for (const QString& title : titles) {
        auto box = MakeMessageBox(nullptr, MsgKind::Warning, QString::fromUtf8("好"), title, MsgButtons::Ok);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = box->font();
        bold.setBold(true);
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
        EXPECT_EQ(box->windowTitle(), title);
    }
}
