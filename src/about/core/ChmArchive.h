#pragma once
// Read access to a compiled HTML help file (CHM) through chmlib: the files it holds,
// by their paths inside the archive ("/index.html"). The file is read once and its
// layout checked (ChmLayoutFault); chmlib then reads that checked copy, never the file
// on disk again.
#include "platform/core/UniqueFd.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct chmFile;
struct chmUnitInfo;

namespace zobu {

class ChmArchive {
public:
    // Throws FileError when the file is missing or is not a readable CHM.
    explicit ChmArchive(const std::filesystem::path& file);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // The bytes of one file of the archive; nothing when it is absent, larger than
    // kMaxObject, or cannot be read in full (a truncated or damaged archive). The same
    // file reads the same, whatever was read before; a compressed one is decoded twice,
    // and a stream whose two decodings differ counts as damaged.
    std::optional<std::string> Read(std::string_view path) const;
    // The first file whose name ends with the suffix (compared without case), or empty.
    std::string FindBySuffix(std::string_view suffix) const;

    static constexpr std::size_t kMaxObject = 16u << 20;
    static constexpr std::size_t kMaxFile = 64u << 20;

private:
    std::optional<std::string> Decode(const chmUnitInfo& unit, int fill) const;

    UniqueFd copy_;        // the checked bytes, sealed against change
    std::string copyName_; // the copy's name for chmlib, which opens files by name
    chmFile* file_ = nullptr;
};

// A path inside the archive from a link target: "/" in front, "\" as "/", "./" and
// "../" resolved, no query or fragment, "%xx" decoded. Empty for an unusable link.
std::string NormaliseChmPath(std::string_view link);

} // namespace zobu
