#include "practice/forms/KeyCounting.h"

#include "platform/core/Cp936.h"
#include "practice/core/PracticeSession.h"
#include "practice/forms/PracticeEdit.h"

#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace zobu {
namespace {

std::int64_t Now()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

ImeKeyCount::EditKey KindOf(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return ImeKeyCount::EditKey::Correction;
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return ImeKeyCount::EditKey::Other;
    return text.at(0).unicode() < 0x80 ? ImeKeyCount::EditKey::Text : ImeKeyCount::EditKey::Composed;
}

} // namespace

void CountKeysOf(PracticeEdit* edit, PracticeSession& session)
{
    // The owner of the session may destroy it before the edit, whose input method can
    // still commit a composition into it on the way out.
    const std::weak_ptr<const int> alive = session.Lifetime();
    edit->OnImeEvent = [edit, &session, alive](const QInputMethodEvent& event) {
        if (alive.expired() || !session.On())
            return;
        // A commit lands at the caret (the preedit stands there too).
        const int at = session.PageOffset(edit->Tag(), Cp936Length(edit->text().left(edit->cursorPosition())));
        session.Keys().Count().InputMethod(event.commitString(), event.preeditString(), Now(), at);
    };
    edit->OnKeyPress = [&session, alive](const QKeyEvent& event) {
        if (!alive.expired() && session.On())
            session.Keys().Count().Key(KindOf(event));
    };
}

} // namespace zobu
