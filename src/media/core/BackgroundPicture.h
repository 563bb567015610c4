#pragma once
// The background picture: a chosen picture becomes the one copy in Background, or the
// default picture ZOBU.BGP comes back as Background/BackgroundPicture.jpg.
#include "media/core/CfgFile.h"

#include <filesystem>

namespace zobu {

enum class TBackgroundResult {
    Refused,      // the name cannot be a copy in Background; nothing changed
    CopyFailed,   // the picture could not be copied; nothing else changed
    Unchanged,    // the copy is in place and the record already named it
    Changed,      // the record names the new copy and ZOBU.CFG was rewritten
    CfgNotWritten // as Changed, but ZOBU.CFG could not be written
};

// Copies chosen into Background, deletes the previous copy (when it lies in Background and
// is another file) and makes the copy the record's picture.
TBackgroundResult ChangeBackground(const std::filesystem::path& installDir, TCfgData& cfg,
                                   const std::filesystem::path& chosen);

// Puts a fresh copy of ZOBU.BGP in Background/BackgroundPicture.jpg and deletes the previous
// copy (when it lies in Background and is another file).
// ZOBU.BGP is read from shippedDir.
TBackgroundResult RestoreDefaultBackground(const std::filesystem::path& shippedDir,
                                           const std::filesystem::path& installDir, TCfgData& cfg);
inline TBackgroundResult RestoreDefaultBackground(const std::filesystem::path& installDir, TCfgData& cfg)
{
    return RestoreDefaultBackground(installDir, installDir, cfg);
}

} // namespace zobu
