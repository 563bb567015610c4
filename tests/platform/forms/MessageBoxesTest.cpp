/*
 * Asks the same yes/no question twice and answers it from inside its modal loop, tying each button
 * to the bool returned.
 */
#include "common/ModalDriver.h"
#include "platform/forms/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

using namespace zobu;

// A question's buttons read 是 and 否, and each gives its answer.
TEST(MessageBoxes, QuestionsAreAnsweredWithShiAndFou)
{
    for (const bool yes : {true, false}) {
        QStringList texts;
        auto ran = test::WhenModal<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons())
                texts << button->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        const bool answer = AskYesNo(nullptr, MsgKind::Warning, QString::fromUtf8("确认吗？"));
        ASSERT_TRUE(*ran);
        // Button order varies with the platform's style, so the texts are sorted; 否 (U+5426) comes
        // before 是 (U+662F).
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QString::fromUtf8("否"), QString::fromUtf8("是")}));
        EXPECT_EQ(answer, yes);
    }
}
