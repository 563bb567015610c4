// The main window opens the decomposition diagram of the Chinese page's hint slots.
#include "app/forms/TMainWForm.h"

#include "platform/core/Cp936.h"
#include "platform/forms/PageControl.h"
#include "practice/forms/ChinesePage.h"
#include "wubi/forms/TChaiFenForm.h"

namespace zobu {

void TMainWForm::BmLabel7Click(const ChinesePage& hints)
{
    if (!SysSetting.AutoHelp || hints.HintSlot(1).isEmpty())
        return;
    std::array<std::string, kDiagramRecords> records;
    for (std::size_t k = 0; k < records.size(); ++k)
        records[k] = ToCp936(hints.HintSlot(static_cast<int>(k) + 1));
    ShowChaiFenForm(this, mapToGlobal(PageControl1->pos()), records, InstallDir);
}

} // namespace zobu
