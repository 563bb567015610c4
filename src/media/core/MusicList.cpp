/*
 * Edits a list of music paths together with the copies they name, and carries that list out of and
 * into a TCfgData. The edits touch the files at once, whereas the record changes only through
 * SetMusic and writing it to disk is left to the caller.
 */
#include "media/core/MusicList.h"

#include "media/core/BackgroundFolder.h"
#include "media/core/CfgPaths.h"
#include "platform/core/MidiCheck.h"

#include <algorithm>
#include <string>

namespace zobu {

namespace fs = std::filesystem;

MusicList AddMusic(const fs::path& installDir, MusicList& list, const MusicList& chosen)
{
    MusicList refused;
    for (const fs::path& file : chosen) {
        const auto target = BackgroundCopyPath(installDir, file);
        if (!target)
            continue;
        const bool listed = std::find(list.begin(), list.end(), *target) != list.end();
        // A listed name is let through even at nine entries, because replacing its copy takes no
        // new slot.
        if (!listed && list.size() >= static_cast<std::size_t>(MaxMusic))
            continue;
        // Tested on the source before copying, so a bad file cannot overwrite a good copy of the
        // same name.
        if (!MidiFileFault(file).empty()) {
            refused.push_back(file);
            continue;
        }
        if (CopyIntoBackground(installDir, file, *target) && !listed)
            list.push_back(*target);
    }
    return refused;
}

void DeleteMusic(const fs::path& installDir, MusicList& list, std::size_t index)
{
    if (index >= list.size())
        return;
    DeleteBackgroundFile(installDir, list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void RestoreDefaultMusic(const fs::path& shippedDir, const fs::path& installDir, MusicList& list)
{
    // Deleting comes before copying, since a listed piece may bear a default name and its fresh
    // copy would be lost.
    for (const fs::path& file : list)
        DeleteBackgroundFile(installDir, file);
    list.clear();
    for (int k = 1; k <= 8; ++k) {
        const fs::path target = BackgroundFolder(installDir) / ("LYZMUSIC" + std::to_string(k) + ".MID");
        CopyIntoBackground(installDir, shippedDir / ("ZOBU.MU" + std::to_string(k)), target);
        list.push_back(target);
    }
}

MusicList MusicOf(const TCfgData& cfg)
{
    MusicList list;
    // Keeps the loop inside the array: a count of -1 gives no entries, 12 gives nine.
    const int count = std::clamp(cfg.MusicCount, 0, MaxMusic);
    for (int i = 0; i < count; ++i)
        list.push_back(CfgEntryPath(cfg.Music[static_cast<std::size_t>(i)]));
    return list;
}

void SetMusic(TCfgData& cfg, const MusicList& list)
{
    const std::size_t count = std::min(list.size(), static_cast<std::size_t>(MaxMusic));
    cfg.MusicCount = static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i)
        cfg.Music[i] = CfgEntry(list[i]);
}

} // namespace zobu
