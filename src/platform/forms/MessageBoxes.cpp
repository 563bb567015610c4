#include "platform/forms/MessageBoxes.h"

#include "platform/forms/AppTitle.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace zobu {
namespace {

MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

// Room in a title bar besides the title: the window icon and the buttons.
constexpr int kTitleBarExtra = 120;

bool Show(QWidget* parent, MsgKind kind, const QString& text, const QString& caption, MsgButtons buttons)
{
    const QString title = caption.isEmpty() ? ApplicationTitle() : caption;
    if (Hook())
        return Hook()(kind, text, title, buttons);
    return MakeMessageBox(parent, kind, text, title, buttons)->exec() != QMessageBox::No;
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, MsgKind kind, const QString& text, const QString& title,
                                            MsgButtons buttons)
{
    const QMessageBox::Icon icon = kind == MsgKind::Information ? QMessageBox::Information
                                   : kind == MsgKind::Error     ? QMessageBox::Critical
                                                                : QMessageBox::Warning;
    auto box = std::make_unique<QMessageBox>(
        icon, title, text, buttons == MsgButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No, parent);
    if (buttons == MsgButtons::YesNo) {
        box->button(QMessageBox::Yes)->setText(QString::fromUtf8("是"));
        box->button(QMessageBox::No)->setText(QString::fromUtf8("否"));
    }
    // A box sized for a short text would cut a longer title: the box is made at least
    // as wide as its title in a bold face, with room for the title bar's icon and buttons.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarExtra;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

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
