#pragma once
// The input edit of a root drill and its decoys: letters only, shown in upper case, at
// most 21 of them, never text from an input method. The page sees every typed
// character first (Backspace as '\b') and may swallow it.
#include <QLineEdit>

#include <functional>

namespace zobu {

class DrillEdit : public QLineEdit {
    Q_OBJECT
public:
    DrillEdit(QWidget* parent, const char* name, QRect geometry);

    // A typed character (Backspace as '\b'); true swallows it.
    std::function<bool(QChar key)> OnKeyPress;
    std::function<void()> OnKeyUp;
    // The edit received the focus.
    std::function<void()> OnEnter;

    // Hands a character to the edit as if typed (the buttons pass keys on this way).
    void TypeKey(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

// An edit that passes the focus on to target whenever it receives it.
DrillEdit* MakeDecoyEdit(QWidget* parent, const char* name, QRect geometry, DrillEdit* target);

} // namespace zobu
