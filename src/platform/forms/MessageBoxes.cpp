#include "platform/forms/MessageBoxes.h"

#include "platform/forms/AppTitle.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace zobu {
namespace {

MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

bool Show(QWidget* parent, MsgKind kind, const QString& text, const QString& caption, MsgButtons buttons)
{
    const QString title = caption.isEmpty() ? ApplicationTitle() : caption;
    if (Hook())
        return Hook()(kind, text, title, buttons);
    const QMessageBox::Icon icon = kind == MsgKind::Information ? QMessageBox::Information
                                   : kind == MsgKind::Error     ? QMessageBox::Critical
                                                                : QMessageBox::Warning;
    QMessageBox box(icon, title, text,
                    buttons == MsgButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No, parent);
    if (buttons == MsgButtons::YesNo) {
        box.button(QMessageBox::Yes)->setText(QString::fromUtf8("是"));
        box.button(QMessageBox::No)->setText(QString::fromUtf8("否"));
    }
    return box.exec() != QMessageBox::No;
}

} // namespace

void ShowMessage(QWidget* parent, MsgKind kind, const QString& text, const QString& caption)
{
    Show(parent, kind, text, caption, MsgButtons::Ok);
}

bool AskYesNo(QWidget* parent, MsgKind kind, const QString& text, const QString& caption)
{
    return Show(parent, kind, text, caption, MsgButtons::YesNo);
}

void SetMessageHook(MessageHook hook)
{
    Hook() = std::move(hook);
}

} // namespace zobu
