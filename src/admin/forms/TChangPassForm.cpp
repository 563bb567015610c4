/*
 * Exchanges one administrator password hash for another in a modal dialog. The caller puts the
 * current hash in PasswordHash before showing it; the confirm handler compares the two new
 * entries, checks the old password against that hash, and only then overwrites it and accepts.
 * Nothing is stored here, so the caller must save PasswordHash itself, and only when Confirmed is
 * true.
 */
#include "admin/forms/TChangPassForm.h"

#include "admin/core/PasswordHash.h"
#include "admin/forms/PasswordEdits.h"
#include "platform/forms/MessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>

namespace zobu {
namespace {

// The typed password as the bytes that are hashed, wiped when the check is done.
struct TypedBytes {
    std::string bytes;
    explicit TypedBytes(const QLineEdit* edit) : bytes(PasswordBytes(edit->text())) {}
    ~TypedBytes() { WipeText(bytes); }
};

} // namespace

TChangPassForm::TChangPassForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("ChangPassForm");
    StyleAdminDialog(this, "更改管理员口令", 330, 180);
    OldEdit = MakePasswordEdit(this, "OldEdit", "请输入旧口令：", 160, 20);
    NewEdit1 = MakePasswordEdit(this, "NewEdit1", "请输入新口令：", 160, 54);
    NewEdit2 = MakePasswordEdit(this, "NewEdit2", "请再输入输一次：", 160, 88);
    BitBtn1 = MakeDialogButton(this, "BitBtn1", "确　认", 60, 134);
    BitBtn2 = MakeDialogButton(this, "BitBtn2", "放弃返回", 180, 134);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TChangPassForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TChangPassForm::BitBtn2Click);
    OldEdit->setFocus();
}

TChangPassForm::~TChangPassForm()
{
    // Covers the ways out that bypass BitBtn1Click's own wiping, such as cancelling. The edits are
    // children and still exist in this body.
    WipeEdits();
}

void TChangPassForm::WipeEdits()
{
    WipeEdit(OldEdit);
    WipeEdit(NewEdit1);
    WipeEdit(NewEdit2);
}

void TChangPassForm::BitBtn1Click()
{
    // An empty field just takes the focus, without a message, so an empty new password cannot be
    // confirmed.
    for (QLineEdit* edit : {OldEdit, NewEdit1, NewEdit2}) {
        if (edit->text().isEmpty()) {
            edit->setFocus();
            return;
        }
    }
    if (NewEdit2->text() != NewEdit1->text()) {
        ShowMessage(this, MsgKind::Information, QString::fromUtf8("前后两次口令错误，请重新输入。"));
        NewEdit1->setFocus();
        return;
    }
    const TypedBytes old(OldEdit);
    if (!PasswordMatches(old.bytes, PasswordHash)) {
        ShowMessage(this, MsgKind::Error, QString::fromUtf8("口令错误！你不是管理员。"));
        OldEdit->setFocus();
        return;
    }
    const TypedBytes fresh(NewEdit1);
    // PasswordHash has to keep the old hash up to this point: after a failed check the user can
    // try again in the same dialog.
    PasswordHash = HashPassword(fresh.bytes);
    WipeEdits();
    Confirmed = true;
    accept();
}

void TChangPassForm::BitBtn2Click()
{
    Confirmed = false;
    reject();
}

} // namespace zobu
