#pragma once
// The list of the files an installation lays out, kept in the installation folder: the
// data builder writes it, the uninstall deletes what it names. One file a line, relative
// to the folder, "/" between folders, UTF-8; lines starting with "#" are comments.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr const char* kManifestName = "Manifest.txt";
// A larger list is no manifest of this program.
inline constexpr std::size_t kManifestMaxBytes = 1 << 20;

// The text of a manifest of these names (sorted, each once).
std::string ManifestText(std::vector<std::string> names);

// The names of a manifest text. A line that could name something outside the folder
// (absolute, "..", ".", an empty part, a control character) is left out.
std::vector<std::filesystem::path> ParseManifest(std::string_view text);

// The manifest of installDir; nothing when it is missing, unreadable or too large.
std::optional<std::vector<std::filesystem::path>> ReadManifest(const std::filesystem::path& installDir);

} // namespace zobu
