#include "platform/forms/PanelKeys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

namespace zobu {
namespace {

// Sees the keys the focused control left unused on their way up to the panel.
class PanelKeys : public QObject {
public:
    PanelKeys(QWidget* panel, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
        : QObject(panel), panel_(panel), default_(defaultButton), cancel_(cancelButton)
    {
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != panel_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Press(FocusedButton() ? FocusedButton() : default_.data());
            return true;
        case Qt::Key_Escape:
            Press(cancel_);
            return true;
        default:
            return false;
        }
    }

private:
    // A push or tool button of the panel with the focus; check boxes and radio buttons
    // are settings, not commands, so Enter on them means the default button.
    QAbstractButton* FocusedButton() const
    {
        auto* button = qobject_cast<QAbstractButton*>(panel_->window()->focusWidget());
        if (!button || !panel_->isAncestorOf(button) || qobject_cast<QCheckBox*>(button)
            || qobject_cast<QRadioButton*>(button))
            return nullptr;
        return button;
    }
    static void Press(QAbstractButton* button)
    {
        if (button && button->isVisible() && button->isEnabled())
            button->click();
    }

    QWidget* panel_;
    QPointer<QAbstractButton> default_;
    QPointer<QAbstractButton> cancel_;
};

} // namespace

void InstallPanelKeys(QWidget* panel, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
{
    new PanelKeys(panel, defaultButton, cancelButton);
}

} // namespace zobu
