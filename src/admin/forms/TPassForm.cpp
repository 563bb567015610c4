/*
 * Collects a typed password and hands it back unchecked in TypedPassword; comparing it with the
 * stored hash is left to the caller, once Confirmed is true.
 */
#include "admin/forms/TPassForm.h"

#include "admin/forms/PasswordEdits.h"
#include "platform/forms/MessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>

namespace zobu {

TPassForm::TPassForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("PassForm");
    StyleAdminDialog(this, "检查权限", 330, 120);
    Edit = MakePasswordEdit(this, "Edit", "请输入管理员口令：", 160, 24);
    BitBtn1 = MakeDialogButton(this, "BitBtn1", "验证权限", 60, 74);
    BitBtn2 = MakeDialogButton(this, "BitBtn2", "放弃返回", 180, 74);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TPassForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TPassForm::BitBtn2Click);
    Edit->setFocus();
}

TPassForm::~TPassForm()
{
    // The typed text goes with the dialog, so the caller must use it before the dialog is
    // destroyed.
    WipeEdit(Edit);
    WipeText(TypedPassword);
}

void TPassForm::BitBtn1Click()
{
    if (Edit->text().isEmpty()) {
        ShowMessage(this, MsgKind::Information, QString::fromUtf8("请输入密码！"));
        Edit->setFocus();
        return;
    }
    // Copied before the edit is wiped, since afterwards the edit has nothing to hand over.
    TypedPassword = Edit->text();
    WipeEdit(Edit);
    Confirmed = true;
    accept();
}

void TPassForm::BitBtn2Click()
{
    Confirmed = false;
    reject();
}

} // namespace zobu
