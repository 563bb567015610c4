#pragma once
// The default background picture and music shipped in the installation folder, and their
// copies in its folder Background that ZOBU.CFG then names.
#include "media/core/CfgFile.h"

#include <filesystem>

namespace zobu {

// Copies ZOBU.BGP to Background/BackgroundPicture.jpg and ZOBU.MU1..ZOBU.MU8 to
// Background/LYZMUSIC1.MID..LYZMUSIC8.MID (replacing older copies and making them writable),
// makes the copies the record's picture and eight pieces of music, and writes the record to
// ZOBU.CFG. A copy that fails is passed over silently. Throws ZobuError "不能创建目录 " + folder
// when the folder Background cannot be created (then nothing else is done), and FileError
// when ZOBU.CFG cannot be written (the record keeps the new values).
// The defaults come from shippedDir; Background and ZOBU.CFG are those of installDir (the
// login's own folder when the installation is shared).
void RestoreDefaultMedia(const std::filesystem::path& shippedDir, const std::filesystem::path& installDir,
                         TCfgData& data);
inline void RestoreDefaultMedia(const std::filesystem::path& installDir, TCfgData& data)
{
    RestoreDefaultMedia(installDir, installDir, data);
}

} // namespace zobu
