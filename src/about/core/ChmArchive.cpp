#include "about/core/ChmArchive.h"

#include "about/core/ChmLayout.h"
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

} // namespace

ChmArchive::ChmArchive(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw FileError("文件不存在");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFile)
        throw FileError("文件太大，不像是帮助文件");
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (!ChmLayoutFault(bytes).empty())
        throw FileError("文件已损坏或不完整");
    file_ = chm_open(file.c_str());
    if (!file_)
        throw FileError("文件已损坏或不完整");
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
