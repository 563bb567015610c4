/*
 * Writes and reads the list of installed files. ReadManifest checks the size, loads the text and
 * hands it to ParseManifest, which keeps just the lines SafeName accepts. Rejected lines vanish
 * without an error, so the result can be shorter than the file, while nullopt means that no list
 * could be loaded.
 */
#include "admin/core/InstallManifest.h"

#include <algorithm>
#include <fstream>

namespace zobu {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "# ZOBU2005: the files of this installation, removed by its uninstall\n";

// A relative name whose every part is a plain file or folder name.
bool SafeName(std::string_view line)
{
    if (line.empty() || line.front() == '/')
        return false;
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
    // pass for control characters.
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\')
            return false;
    std::size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: for "a/" start becomes 2,
    // equal to the size, and the empty part rejects the name.
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find('/', start), line.size());
        const std::string_view part = line.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string ManifestText(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    // unique drops only equal neighbours, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string text(kHeader);
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

std::vector<fs::path> ParseManifest(std::string_view text)
{
    std::vector<fs::path> names;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline ends at the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line.front() != '#' && SafeName(line))
            names.emplace_back(line);
        start = end + 1;
    }
    return names;
}

std::optional<std::vector<fs::path>> ReadManifest(const fs::path& installDir)
{
    const fs::path file = installDir / kManifestName;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kManifestMaxBytes || ec)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read at most one byte past the limit: the file may have grown since it was measured.
    std::string text(kManifestMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer puts the stream into a failed state, so gcount tells how much
    // arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kManifestMaxBytes)
        return std::nullopt;
    return ParseManifest(text);
}

} // namespace zobu
