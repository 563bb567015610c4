#pragma once
// The music list of the music dialog: at most nine MIDI files, each a copy in Background.
#include "media/core/CfgFile.h"

#include <filesystem>
#include <vector>

namespace zobu {

using MusicList = std::vector<std::filesystem::path>;

// Copies each chosen file into Background under its base name, in order. A file whose copy
// is already listed replaces that copy; another one is appended while the list holds fewer
// than nine entries. Files that arrive when the list is full, names that cannot be a copy
// and copies that fail are passed over. A file that is not a MIDI piece the player can
// load is neither copied nor listed: those are returned, in order.
[[nodiscard]] MusicList AddMusic(const std::filesystem::path& installDir, MusicList& list, const MusicList& chosen);

// Deletes the copy of entry index (when it lies in Background) and removes the entry.
void DeleteMusic(const std::filesystem::path& installDir, MusicList& list, std::size_t index);

// Deletes the listed copies (those in Background) and lists the eight default pieces, copied
// afresh from ZOBU.MU1..ZOBU.MU8 to LYZMUSIC1.MID..LYZMUSIC8.MID, in that order.
// The defaults are read from shippedDir.
void RestoreDefaultMusic(const std::filesystem::path& shippedDir, const std::filesystem::path& installDir,
                         MusicList& list);
inline void RestoreDefaultMusic(const std::filesystem::path& installDir, MusicList& list)
{
    RestoreDefaultMusic(installDir, installDir, list);
}

MusicList MusicOf(const TCfgData& cfg);
// Puts a list of 1 to 9 entries into the record; entries beyond it keep their old text.
void SetMusic(TCfgData& cfg, const MusicList& list);

} // namespace zobu
