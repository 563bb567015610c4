/*
 * Replaces the picture file and then the record that names it. Both public functions copy first,
 * delete the former copy next and write ZOBU.CFG last, so a failed copy returns while the old
 * picture and the record are still untouched. The record belongs to the caller and is changed in
 * place.
 */
#include "media/core/BackgroundPicture.h"

#include "media/core/BackgroundFolder.h"
#include "media/core/CfgPaths.h"

#include <exception>

namespace zobu {

namespace fs = std::filesystem;

namespace {

// Deletes the record's old copy unless it is target itself.
void DeleteOldCopy(const fs::path& installDir, const TCfgData& cfg, const fs::path& target)
{
    std::error_code ec;
    const fs::path old = CfgEntryPath(cfg.BackgroundPath);
    // Compares the files rather than their paths, so another spelling of the target does not
    // delete the copy just made.
    if (!cfg.BackgroundPath.empty() && !fs::equivalent(old, target, ec))
        DeleteBackgroundFile(installDir, old);
}

// Makes target the record's picture when it is not already.
TBackgroundResult UsePicture(const fs::path& installDir, TCfgData& cfg, const fs::path& target)
{
    const std::string text = CfgEntry(target);
    if (text == cfg.BackgroundPath)
        return TBackgroundResult::Unchanged;
    cfg.BackgroundPath = text;
    try {
        WriteCfg(cfg, installDir / "ZOBU.CFG");
    } catch (const std::exception&) {
        // The record keeps the new entry here, while the file on disk was not replaced.
        return TBackgroundResult::CfgNotWritten;
    }
    return TBackgroundResult::Changed;
}

} // namespace

TBackgroundResult ChangeBackground(const fs::path& installDir, TCfgData& cfg, const fs::path& chosen)
{
    const auto target = BackgroundCopyPath(installDir, chosen);
    if (!target)
        return TBackgroundResult::Refused;
    if (!CopyIntoBackground(installDir, chosen, *target))
        return TBackgroundResult::CopyFailed;
    // Has to run before UsePicture, which overwrites the entry that still names the old copy.
    DeleteOldCopy(installDir, cfg, *target);
    return UsePicture(installDir, cfg, *target);
}

TBackgroundResult RestoreDefaultBackground(const fs::path& shippedDir, const fs::path& installDir, TCfgData& cfg)
{
    const fs::path target = BackgroundFolder(installDir) / "BackgroundPicture.jpg";
    if (!CopyIntoBackground(installDir, shippedDir / "ZOBU.BGP", target))
        return TBackgroundResult::CopyFailed;
    DeleteOldCopy(installDir, cfg, target);
    return UsePicture(installDir, cfg, target);
}

} // namespace zobu
