/*
 * Runs the modal prompt, converts the confirmed text to bytes for the hash comparison, and wipes
 * both copies before any message opens.
 */
#include "admin/forms/CheckAdmin.h"

#include "admin/core/PasswordHash.h"
#include "admin/forms/PasswordEdits.h"
#include "admin/forms/TPassForm.h"
#include "platform/forms/MessageBoxes.h"

namespace zobu {

bool CheckAdmin(QWidget* owner, const std::string& storedHash, const QString& subject)
{
    TPassForm form(owner);
    if (owner)
        form.setWindowIcon(owner->windowIcon());
    form.exec();
    if (!form.Confirmed)
        return false;
    std::string typed = PasswordBytes(form.TypedPassword);
    WipeText(form.TypedPassword);
    // The result is kept in a flag so that typed is wiped on a match as well as on a mismatch.
    const bool matches = PasswordMatches(typed, storedHash);
    WipeText(typed);
    if (!matches) {
        ShowMessage(owner, MsgKind::Information, subject + QString::fromUtf8("的权限!请与管理员联系。"));
        return false;
    }
    return true;
}

} // namespace zobu
