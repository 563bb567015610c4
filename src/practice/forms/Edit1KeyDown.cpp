#include "practice/forms/Edit1KeyDown.h"

#include "app/forms/TMainWForm.h"
#include "practice/core/TypedText.h"
#include "practice/forms/PracticeEdit.h"

#include <QKeyEvent>

namespace zobu {

void PlayPracticeKeySound(const TMainWForm& main)
{
    if (main.SysSetting.LxKeyMusic && main.KeySoundOn && main.PlayKeySound)
        main.PlayKeySound();
}

bool Edit1KeyDown(TMainWForm& main, PracticeEdit* above, const PracticeEdit* edit, const QKeyEvent* event,
                  const std::function<void()>& showDiagram)
{
    if (event->key() == Qt::Key_F1) {
        if (showDiagram)
            showDiagram();
        return true;
    }
    PlayPracticeKeySound(main);
    BackspaceIntoLineAbove(above, edit, event);
    return false;
}

void BackspaceIntoLineAbove(PracticeEdit* above, const PracticeEdit* edit, const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Backspace || !above || !edit->text().isEmpty())
        return;
    above->setText(DropLastChar(above->text()));
    above->setFocus();
    above->CaretToEnd();
}

} // namespace zobu
