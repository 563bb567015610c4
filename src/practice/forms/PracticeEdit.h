#pragma once
// A line edit of a practice page: it knows its Tag, limits its text to a number
// of code page 936 bytes, reports when it receives the focus and lets the page
// see every key before the edit does.
#include <QLineEdit>

#include <functional>

class QInputMethodEvent;
class QKeyEvent;

namespace zobu {

class PracticeEdit : public QLineEdit {
    Q_OBJECT
public:
    // The standard look of the page edits: no border, teal, "宋体" 16 pixels, no
    // context menu. chinese: the input method stays on; otherwise it is off.
    PracticeEdit(QWidget* parent, const char* name, int tag, QRect geometry, bool chinese);

    int Tag() const { return tag_; }
    // Text beyond this many bytes is refused: what a change would add is cut to fit.
    void SetByteMaxLength(int bytes);
    int ByteMaxLength() const { return byteMax_; }
    // The text as it was after the last change (while a change is being checked).
    const QString& AcceptedText() const { return accepted_; }
    // Caret at the end of the text, nothing selected.
    void CaretToEnd();

    // Runs before the edit handles a key; true swallows the key.
    std::function<bool(QKeyEvent*)> OnKeyDown;
    // Runs when the edit receives the focus.
    std::function<void()> OnEnter;
    // Runs for a key the input method takes (its composition changes or it commits),
    // which never reaches OnKeyDown.
    std::function<void()> OnImeKey;
    // See every input method event before the edit applies it, and every key that
    // reaches the edit before the page does: the key count of the practice.
    std::function<void(const QInputMethodEvent&)> OnImeEvent;
    std::function<void(const QKeyEvent&)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // An English edit takes no text from an input method, even one that is switched
    // on for the whole desktop.
    void inputMethodEvent(QInputMethodEvent* event) override;
    // An English edit tells the input method that it takes no input: the framework
    // (fcitx5, IBus) then gets no keys from it, so its hotkey cannot switch Chinese
    // input on there. A line edit would answer that it does, whatever its attribute.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    using QLineEdit::inputMethodQuery;

private:
    int tag_;
    int byteMax_ = 32767;
    QString accepted_;
    QString preedit_;
};

} // namespace zobu
