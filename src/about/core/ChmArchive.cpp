#include "about/core/ChmArchive.h"

#include "platform/core/Errors.h"

#include <chm_lib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace zobu {
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (suffix.size() > text.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

struct SuffixSearch {
    std::string_view suffix;
    std::string found;
};

int MatchSuffix(chmFile*, chmUnitInfo* ui, void* context)
{
    auto* search = static_cast<SuffixSearch*>(context);
    const std::string_view path(ui->path, strnlen(ui->path, sizeof ui->path));
    if (EndsWithNoCase(path, search->suffix)) {
        search->found = path;
        return CHM_ENUMERATOR_SUCCESS;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

std::uint64_t Le64(const std::string& s, size_t at)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    return v;
}

struct Extent {
    std::uint64_t contentOffset;
    std::uint64_t fileSize;
    bool fits = true;
};

int CheckExtent(chmFile*, chmUnitInfo* ui, void* context)
{
    auto* extent = static_cast<Extent*>(context);
    if (ui->space != CHM_UNCOMPRESSED)
        return CHM_ENUMERATOR_CONTINUE;
    const std::uint64_t room = extent->fileSize - std::min(extent->fileSize, extent->contentOffset);
    if (ui->start > room || ui->length > room - ui->start) {
        extent->fits = false;
        return CHM_ENUMERATOR_SUCCESS;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

// Where the file's header puts the content, or nothing when the directory the
// header describes runs past the end of the file.
std::optional<std::uint64_t> ContentOffset(const std::filesystem::path& file, std::uint64_t size)
{
    std::ifstream in(file, std::ios::binary);
    std::string header(0x60, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (in.gcount() < 0x58 || header.compare(0, 4, "ITSF") != 0)
        return std::nullopt;
    const std::uint64_t dirOffset = Le64(header, 0x48), dirLength = Le64(header, 0x50);
    if (dirOffset > size || dirLength > size - dirOffset)
        return std::nullopt;
    if (in.gcount() == 0x60 && static_cast<unsigned char>(header[4]) >= 3)
        return Le64(header, 0x58);
    return dirOffset + dirLength;
}

} // namespace

ChmArchive::ChmArchive(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw FileError("文件不存在");
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    const std::optional<std::uint64_t> content = ec ? std::nullopt : ContentOffset(file, size);
    if (content)
        file_ = chm_open(file.c_str());
    if (!file_)
        throw FileError("文件已损坏，或者不是编译的帮助文件");
    // chmlib reads past the end of a truncated file as if nothing were missing; a
    // stored file that does not fit in what is left makes the whole file damaged.
    Extent extent{*content, size};
    chm_enumerate(file_, CHM_ENUMERATE_ALL, &CheckExtent, &extent);
    if (!extent.fits) {
        chm_close(file_);
        file_ = nullptr;
        throw FileError("文件不完整（被截断）");
    }
}

ChmArchive::~ChmArchive()
{
    if (file_)
        chm_close(file_);
}

std::optional<std::string> ChmArchive::Read(std::string_view path) const
{
    if (path.empty() || path.size() > CHM_MAX_PATHLEN)
        return std::nullopt;
    const std::string name(path);
    chmUnitInfo ui{};
    if (chm_resolve_object(file_, name.c_str(), &ui) != CHM_RESOLVE_SUCCESS || ui.length > kMaxObject)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(ui.length), '\0');
    if (bytes.empty())
        return bytes;
    const LONGINT64 got = chm_retrieve_object(file_, &ui, reinterpret_cast<unsigned char*>(bytes.data()), 0,
        static_cast<LONGINT64>(ui.length));
    if (got != static_cast<LONGINT64>(ui.length))
        return std::nullopt;
    return bytes;
}

std::string ChmArchive::FindBySuffix(std::string_view suffix) const
{
    SuffixSearch search{suffix, {}};
    chm_enumerate(file_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, &MatchSuffix, &search);
    return search.found;
}

std::string NormaliseChmPath(std::string_view link)
{
    if (const size_t its = link.find("::"); its != std::string_view::npos)
        link.remove_prefix(its + 2);
    link = link.substr(0, link.find_first_of("#?"));
    std::vector<std::string> parts;
    std::string part;
    const auto flush = [&] {
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : link) {
        if (c == '/' || c == '\\')
            flush();
        else if (static_cast<unsigned char>(c) < 0x20)
            return {};
        else
            part += c;
    }
    flush();
    std::string path;
    for (const std::string& p : parts)
        path += "/" + p;
    return path;
}

} // namespace zobu
