#pragma once
// The eight default pieces of background music and the tune of the About
// window, arranged from the tunes in data/music.
#include <filesystem>
#include <vector>

namespace zobu::mkdata {

inline constexpr double MinimumTuneSeconds = 62.0;

struct TuneFile {
    const char* source; // file in data/music
    const char* target; // file in the installation folder
};

const std::vector<TuneFile>& TuneFiles();

void WriteMusic(const std::filesystem::path& dataDir, const std::filesystem::path& installDir);

} // namespace zobu::mkdata
