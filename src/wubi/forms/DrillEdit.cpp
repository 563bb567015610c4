#include "wubi/forms/DrillEdit.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/ImeService.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

namespace zobu {
namespace {

constexpr int kMaxLetters = 21;

// Accepts ASCII letters only and turns them into upper case.
class UpperLetters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input)
            if (c.unicode() > 127 || !c.isLetter())
                return Invalid;
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

DrillEdit::DrillEdit(QWidget* parent, const char* name, QRect geometry) : QLineEdit(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setFont(SongFont(14));
    setMaxLength(kMaxLetters);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase);
    setValidator(new UpperLetters(this));
}

void DrillEdit::TypeKey(QChar key)
{
    if (OnKeyPress && OnKeyPress(key))
        return;
    if (key == QLatin1Char('\b'))
        backspace();
    else
        insert(QString(key));
}

void DrillEdit::keyPressEvent(QKeyEvent* event)
{
    QChar key;
    if (event->key() == Qt::Key_Backspace)
        key = QLatin1Char('\b');
    else if (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier))
        key = event->text().front();
    if (key.isNull()) {
        // Keys without a character (arrows, Home ...) only move the caret.
        QLineEdit::keyPressEvent(event);
        return;
    }
    TypeKey(key);
}

void DrillEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (OnKeyUp && !event->isAutoRepeat())
        OnKeyUp();
}

void DrillEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A Chinese input method switched on for the whole desktop would still turn the
    // learner's letters into characters.
    ImeService::LeaveChineseMode();
    if (OnEnter)
        OnEnter();
}

void DrillEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Text from an input method is never taken: the drills count typed letters only.
    event->accept();
}

QVariant DrillEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

DrillEdit* MakeDecoyEdit(QWidget* parent, const char* name, QRect geometry, DrillEdit* target)
{
    auto* decoy = new DrillEdit(parent, name, geometry);
    decoy->setFrame(false);
    decoy->setReadOnly(true);
    QPalette p = decoy->palette();
    p.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
    decoy->setPalette(p);
    decoy->OnEnter = [target] { target->setFocus(); };
    return decoy;
}

} // namespace zobu
