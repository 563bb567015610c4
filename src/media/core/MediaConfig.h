#pragma once
// The media step of the start-up: the user's picture and music from ZOBU.CFG, or the
// defaults when that file cannot be read.
#include "media/core/CfgFile.h"

#include <filesystem>

namespace zobu {

// Reads InstallDir/ZOBU.CFG into data; when that fails for any reason, or the file lists no
// music (a practice with music would have nothing to play), silently restores
// the default media instead (which writes a new ZOBU.CFG). Throws what RestoreDefaultMedia
// throws.
// The defaults come from shippedDir.
void ReadMediaConfig(const std::filesystem::path& shippedDir, const std::filesystem::path& installDir, TCfgData& data);
inline void ReadMediaConfig(const std::filesystem::path& installDir, TCfgData& data)
{
    ReadMediaConfig(installDir, installDir, data);
}

} // namespace zobu
