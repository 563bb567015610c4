#pragma once
// What an installation folder must hold, and the silent repairs at start-up.
#include "media/core/CfgFile.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace zobu {

// The 39 data files the program needs, in the order they are checked.
extern const std::array<std::string_view, 39> RequiredFiles;
// The four replaceable texts and their backups, in the order they are restored.
extern const std::array<std::pair<std::string_view, std::string_view>, 4> RestorableFiles;

// The first required file missing from the folder, if any.
std::optional<std::string_view> FirstMissingRequired(const std::filesystem::path& installDir);
// Copies the backup of every missing replaceable text to its name; failures are passed over.
void RestoreMissingTexts(const std::filesystem::path& installDir);
// True when a configured music file (in list order) or the background picture is missing.
bool ConfiguredMediaMissing(const TCfgData& cfg);
// A path stored in ZOBU.CFG (code page 936 bytes) as a file system path.
std::filesystem::path CfgPath(const std::string& bytes);

} // namespace zobu
