#pragma once
// The machine-wide layer of a shared installation: what an administrator sets for every
// login of the machine. Its folder (StatePlaces::systemDir) holds
//   settings.conf  lines NAME=VALUE: LxTime and TestTime in seconds (60 to 7200), PassWord
//                  the hash text of the administrator password; "#" starts a comment line
//   Test.Dat       the test text, when the administrator replaced it
// A login reads the layer before its own settings and cannot change what it sets.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr const char* kSystemLayerFile = "settings.conf";

struct SystemLayer {
    std::optional<int32_t> LxTime;
    std::optional<int32_t> TestTime;
    std::optional<std::string> PassWord;
    std::vector<std::string> problems; // one Chinese message per line that was not taken (UTF-8)

    bool operator==(const SystemLayer&) const = default;
};

// The values of a settings.conf text. A line that cannot be read is reported in problems
// and passed over; the other lines still count.
SystemLayer ParseSystemLayer(std::string_view text);
// The text of a settings.conf holding the layer's values.
std::string FormatSystemLayer(const SystemLayer& layer);

// The layer of a folder: nothing set when settings.conf is missing; a file that cannot be
// read (not a plain file, too large, no right to read) is one problem.
SystemLayer ReadSystemLayer(const std::filesystem::path& dir);
// Replaces settings.conf atomically. Throws FileError when it cannot be written.
void WriteSystemLayer(const std::filesystem::path& dir, const SystemLayer& layer);

// True when this process may change the layer's folder (an administrator's run).
bool SystemLayerWritable(const std::filesystem::path& dir);

} // namespace zobu
