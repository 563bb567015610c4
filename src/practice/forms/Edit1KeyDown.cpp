/*
 * Handles a key pressed in a line edit, keeping F1 from the edit and letting Backspace in an empty
 * line step back into the line above.
 */
#include "practice/forms/Edit1KeyDown.h"

#include "practice/core/TypedText.h"
#include "practice/forms/PracticeEdit.h"
#include "practice/forms/PracticeHost.h"

#include <QKeyEvent>

namespace zobu {

bool Edit1KeyDown(PracticeHost& host, PracticeEdit* above, const PracticeEdit* edit, const QKeyEvent* event,
                  const std::function<void()>& showDiagram)
{
    if (event->key() == Qt::Key_F1) {
        if (showDiagram)
            showDiagram();
        return true;
    }
    host.PracticeKeySound();
    BackspaceIntoLineAbove(above, edit, event);
    return false;
}

void BackspaceIntoLineAbove(PracticeEdit* above, const PracticeEdit* edit, const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Backspace || !above || !edit->text().isEmpty())
        return;
    // If this changes the text, Qt emits textChanged at once, so the page's change handler runs
    // before the focus moves.
    above->setText(DropLastChar(above->text()));
    above->setFocus();
    above->CaretToEnd();
}

} // namespace zobu
