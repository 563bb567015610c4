/*
 * Holds a help file as a sealed copy in memory and serves lookups from a chmlib handle opened on
 * that copy by its /proc name. The constructor reads, checks, seals and opens in that order, and a
 * failed step throws FileError. Reading a compressed object opens two further handles on the same
 * copy and compares what they decode. All handles are opened through copyName_, which is valid
 * only while the descriptor in copy_ stays open.
 */
#include "about/core/ChmArchive.h"

#include "about/core/ChmLayout.h"
#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"

#include <chm_lib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>

namespace zobu {
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // Must come first: with a longer suffix, the subtraction below would start before the text.
    if (suffix.size() > text.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

struct SuffixSearch {
    std::string_view suffix;
    std::string found;
};

// Callback for chm_enumerate; context is the SuffixSearch that FindBySuffix keeps on its stack.
// CHM_ENUMERATOR_SUCCESS ends the enumeration, so found holds the first match and stays empty when
// there is none.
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

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%xx" as the byte it stands for; a "%" without two hex digits stays as written.
std::string PercentDecoded(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Two characters must follow the percent sign, so a trailing "%4" is copied unchanged.
        // "%2F" gives 2 * 16 + 15 = 47, a slash, and i then skips both digits.
        const int hi = s[i] == '%' && i + 2 < s.size() ? HexDigit(s[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigit(s[i + 2]) : -1;
        if (lo >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The unit is a copy because chm_retrieve_object takes a non-const pointer. A zero-length object
// gives an empty string, which is a success; nullopt means chmlib delivered fewer bytes than the
// entry promises.
std::optional<std::string> Retrieve(chmFile* file, chmUnitInfo unit)
{
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    if (bytes.empty())
        return bytes;
    const LONGINT64 got = chm_retrieve_object(file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
        static_cast<LONGINT64>(unit.length));
    if (got != static_cast<LONGINT64>(unit.length))
        return std::nullopt;
    return bytes;
}

// chmlib decodes into buffers it never clears (its LZX window, the compressed block), so
// a damaged stream that refers to bytes not yet decoded would show whatever the memory
// held. While one of these lives, glibc fills every block it hands out with one byte;
// the fill is process-wide and costs a little time, so it is kept to one decoding.
class FilledAllocations {
public:
    explicit FilledAllocations(int fill) { ::mallopt(M_PERTURB, fill); }
    ~FilledAllocations()
    {
        // glibc takes its initial setting from MALLOC_PERTURB_, so that value is put back; without
        // the variable, 0 turns the filling off.
        const char* preset = std::getenv("MALLOC_PERTURB_");
        ::mallopt(M_PERTURB, preset ? std::atoi(preset) : 0);
    }
    FilledAllocations(const FilledAllocations&) = delete;
    FilledAllocations& operator=(const FilledAllocations&) = delete;
};

// An unchangeable copy of the bytes in memory, or an invalid descriptor.
UniqueFd SealedCopy(const std::string& bytes)
{
    UniqueFd fd(::memfd_create("zobu-help", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // The seals go on after the write, because F_SEAL_WRITE would refuse it. F_SEAL_SEAL then bars
    // any further change to the set of seals.
    if (!fd.Valid() || !WriteFull(fd.Get(), bytes.data(), bytes.size())
        || ::fcntl(fd.Get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        return {};
    return fd;
}

} // namespace

ChmArchive::ChmArchive(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        bytes = ReadRegularFile(file, kMaxFile);
    } catch (const FileError&) {
        // With an error_code, exists does not throw; a lookup that fails is reported as a missing
        // file.
        std::error_code ec;
        throw FileError(std::filesystem::exists(file, ec) ? "文件无法读取或太大，不像是帮助文件" : "文件不存在");
    }
    if (!ChmLayoutFault(bytes).empty())
        throw FileError("文件已损坏或不完整");
    copy_ = SealedCopy(bytes);
    if (!copy_.Valid())
        throw FileError("无法读取文件");
    // Opening this name gives chmlib a descriptor with its own file position, independent of the
    // one in copy_.
    copyName_ = "/proc/self/fd/" + std::to_string(copy_.Get());
    file_ = chm_open(copyName_.c_str());
    if (!file_)
        throw FileError("文件已损坏或不完整");
}

ChmArchive::~ChmArchive()
{
    // Runs before the members are destroyed, so chmlib lets go of the copy before copy_ does.
    if (file_)
        chm_close(file_);
}

std::optional<std::string> ChmArchive::Read(std::string_view path) const
{
    if (path.empty() || path.size() > CHM_MAX_PATHLEN)
        return std::nullopt;
    const std::string name(path);
    chmUnitInfo ui{};
    // The size limit is applied here, before Retrieve allocates a buffer of that length.
    if (chm_resolve_object(file_, name.c_str(), &ui) != CHM_RESOLVE_SUCCESS || ui.length > kMaxObject)
        return std::nullopt;
    if (ui.space == CHM_UNCOMPRESSED)
        return Retrieve(file_, ui);
    // Each decoding starts from a fresh reader whose buffers hold different bytes: equal
    // results came from the file alone.
    const std::optional<std::string> first = Decode(ui, 0x5A);
    if (!first || Decode(ui, 0xA5) != first)
        return std::nullopt;
    return first;
}

std::optional<std::string> ChmArchive::Decode(const chmUnitInfo& unit, int fill) const
{
    // Set before chm_open so that the buffers allocated while opening are filled too, and undone
    // only after chm_close. The unit was resolved through file_, but it fits the fresh handle
    // because both read the same sealed bytes.
    const FilledAllocations filled(fill);
    chmFile* fresh = chm_open(copyName_.c_str());
    if (!fresh)
        return std::nullopt;
    std::optional<std::string> bytes = Retrieve(fresh, unit);
    chm_close(fresh);
    return bytes;
}

std::string ChmArchive::FindBySuffix(std::string_view suffix) const
{
    SuffixSearch search{suffix, {}};
    chm_enumerate(file_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, &MatchSuffix, &search);
    return search.found;
}

// Works on the text alone and does not look into the archive. "help.chm::/a/../b.html#top" loses
// the part up to "::" and the fragment, then "a" is dropped by "..", which leaves "/b.html".
std::string NormaliseChmPath(std::string_view link)
{
    if (const size_t its = link.find("::"); its != std::string_view::npos)
        link.remove_prefix(its + 2);
    // Cut before decoding, so that "%23" can still put a "#" into a file name. Separators are
    // searched for after decoding, so "%2F" and "%5C" split the path as well.
    link = link.substr(0, link.find_first_of("#?"));
    const std::string decoded = PercentDecoded(link);
    std::vector<std::string> parts;
    std::string part;
    const auto flush = [&] {
        if (part == "..") {
            // A ".." at the root has nothing to remove and is ignored: "/../a.html" becomes
            // "/a.html".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : decoded) {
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
