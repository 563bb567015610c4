/*
 * Deletes the files, then the profile entry, and calls the input-method service once if any of
 * these steps removed something.
 */
#include "admin/forms/ImeRemovalStep.h"

#include "platform/forms/ImeService.h"

namespace zobu {

void RemoveShippedIme(UninstallReport& report, const ImeInstallPlaces& places, const std::filesystem::path& fcitxProfile)
{
    // Taken before anything is deleted; the profile edit and the withdrawal use the same id.
    const std::string id = FcitxImeId(places);
    const ImeRemoval removed = RemoveImeFiles(places);
    report.fcitx = removed.fcitx;
    report.ibus = removed.ibus;
    report.fcitxGroup = RemoveFromFcitxProfile(fcitxProfile, id);
    if (removed.fcitx || removed.ibus || report.fcitxGroup)
        ImeService::Withdraw(QString::fromStdString(id));
}

} // namespace zobu
