#include "practice/forms/PracticeEdit.h"

#include "platform/forms/Fonts.h"
#include "practice/core/TypedText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

namespace zobu {
namespace {

// Keeps the edit within its byte limit. A change that would pass it keeps what it
// kept before and as much of the inserted text as fits, like an edit whose maximum
// length is reached.
class ByteLimit : public QValidator {
public:
    explicit ByteLimit(PracticeEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override
    {
        const std::size_t limit = static_cast<std::size_t>(edit_->ByteMaxLength());
        if (ByteLength(input) <= limit)
            return Acceptable;
        const QString& before = edit_->AcceptedText();
        // The inserted part: what lies between the common start and the common end.
        qsizetype head = 0;
        while (head < before.size() && head < input.size() && before[head] == input[head])
            ++head;
        qsizetype tail = 0;
        while (tail < before.size() - head && tail < input.size() - head
               && before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        const QString kept = input.left(head) + input.right(tail);
        const std::size_t keptBytes = ByteLength(kept);
        if (keptBytes > limit)
            return Invalid;
        const QString inserted = input.mid(head, input.size() - head - tail);
        QString fits = SplitAtBytes(inserted, limit - keptBytes).first;
        if (ByteLength(fits) > limit - keptBytes)
            fits = DropLastChar(fits);
        input = input.left(head) + fits + input.right(tail);
        pos = static_cast<int>(head + fits.size());
        return Acceptable;
    }

private:
    PracticeEdit* edit_;
};

} // namespace

PracticeEdit::PracticeEdit(QWidget* parent, const char* name, int tag, QRect geometry, bool chinese)
    : QLineEdit(parent), tag_(tag)
{
    setObjectName(name);
    setProperty("Tag", tag);
    setGeometry(geometry);
    setFrame(false);
    // The edit fills its whole rectangle with its base colour: nothing under it is
    // painted when a key repaints it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(chinese ? SongFont(16) : LatinPracticeFont());
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(0, 128, 128));
    setPalette(p);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, chinese);
    setInputMethodHints(chinese ? Qt::ImhNone : Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    setValidator(new ByteLimit(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { accepted_ = t; });
}

void PracticeEdit::SetByteMaxLength(int bytes)
{
    byteMax_ = bytes;
}

void PracticeEdit::CaretToEnd()
{
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void PracticeEdit::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyPress)
        OnKeyPress(*event);
    if (OnKeyDown && OnKeyDown(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void PracticeEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!testAttribute(Qt::WA_InputMethodEnabled)) {
        event->ignore();
        return;
    }
    if (OnImeEvent)
        OnImeEvent(*event);
    const bool keyTaken = event->preeditString() != preedit_ || !event->commitString().isEmpty();
    preedit_ = event->preeditString();
    if (keyTaken && OnImeKey)
        OnImeKey();
    QLineEdit::inputMethodEvent(event);
}

QVariant PracticeEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && !testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void PracticeEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (OnEnter)
        OnEnter();
}

} // namespace zobu
