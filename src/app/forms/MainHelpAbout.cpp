// The main window's help, About and author-label handlers.
#include "app/forms/TMainWForm.h"

#include "about/forms/MailToMaker.h"
#include "about/forms/TAboutForm.h"
#include "about/forms/THelpForm.h"

namespace zobu {

void TMainWForm::SpeedButton7Click()
{
    CloseFBtnClick();
    THelpForm::ShowFor(this, InstallDir);
}

void TMainWForm::SpeedButton11Click()
{
    CloseFBtnClick();
    // The dialog lives on the stack and exec() blocks until it is closed, so this handler returns
    // only then and the dialog is destroyed with it.
    TAboutForm about(this, InstallDir);
    about.setWindowIcon(windowIcon());
    about.exec();
}

void TMainWForm::Label24Click() { OpenMailToMaker(this, InstallDir); }

} // namespace zobu
