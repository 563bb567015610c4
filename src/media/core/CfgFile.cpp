#include "media/core/CfgFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/PathText.h"
#include "platform/core/RegularFile.h"
#include "platform/core/UniqueFd.h"


#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace zobu {
namespace {

constexpr std::size_t MaxCfgSize = CfgHeaderSize + CfgMusicRecordSize * MaxMusic;
constexpr std::string_view Terminator = "*/";

// The text of a field: the bytes before the first "*/" that lies wholly inside it, or empty.
std::string FieldText(std::string_view field)
{
    const std::size_t p = field.find(Terminator);
    return p == std::string_view::npos ? std::string() : std::string(field.substr(0, p));
}

// Text, terminator and zero filler, cut to the field's size.
void AppendField(std::string& out, const std::string& text, std::size_t size)
{
    std::string field = text;
    field += Terminator;
    field.resize(size, '\0');
    out += field;
}

// The record's paths in their stored form; throws CfgPathError for one that does not fit.
TCfgData StoredForm(const TCfgData& data, const std::filesystem::path& installDir)
{
    const auto stored = [&](const std::string& entry, std::size_t fieldSize) {
        std::string text = StoredCfgEntry(entry, installDir);
        const std::string shown = CfgEntryPath(entry).string();
        // "*/" ends a field: a path holding it would read back cut short.
        if (text.find(Terminator) != std::string::npos)
            throw CfgPathError("路径中有“*/”，ZOBU.CFG 不能保存它：" + shown);
        if (HasFourByteForm(text))
            throw CfgPathError("路径中有 GBK 编码不能表示的字符，ZOBU.CFG 不能保存它：" + shown);
        if (text.size() > fieldSize - Terminator.size())
            throw CfgPathError("路径太长，ZOBU.CFG 不能保存它（最多 " + std::to_string(fieldSize - Terminator.size())
                               + " 字节）：" + shown);
        return text;
    };
    TCfgData out = data;
    out.BackgroundPath = stored(data.BackgroundPath, CfgBackgroundFieldSize);
    for (int i = 0; i < std::min(data.MusicCount, MaxMusic); ++i)
        out.Music[i] = stored(data.Music[i], CfgMusicRecordSize);
    return out;
}

[[noreturn]] void Unreadable(const std::filesystem::path& path, const std::string& reason)
{
    throw FileError("Cannot open file \"" + path.string() + "\": " + reason);
}

} // namespace

TCfgData ReadCfg(const std::filesystem::path& path)
{
    const UniqueFd fd = OpenRegularFile(path);
    // One byte more than the largest valid file tells a longer file from a full one; extra
    // bytes after the last record are ignored.
    std::string bytes(MaxCfgSize + 1, '\0');
    const long long got = ReadFull(fd.Get(), bytes.data(), bytes.size());
    if (got < 0)
        Unreadable(path, std::strerror(errno));
    bytes.resize(static_cast<std::size_t>(got));
    if (bytes.size() < CfgHeaderSize)
        Unreadable(path, "the file is too short");

    TCfgData data;
    data.MusicCount = static_cast<unsigned char>(bytes[CfgMusicCountOffset])
        + 256 * static_cast<unsigned char>(bytes[CfgMusicCountOffset + 1]);
    if (data.MusicCount > MaxMusic)
        Unreadable(path, "more than nine pieces of music");
    if (bytes.size() < CfgHeaderSize + CfgMusicRecordSize * static_cast<std::size_t>(data.MusicCount))
        Unreadable(path, "the file is too short");

    const std::string_view view(bytes);
    const std::filesystem::path installDir = path.parent_path();
    data.BackgroundPath = ResolveCfgEntry(FieldText(view.substr(0, CfgBackgroundFieldSize)), installDir);
    for (int i = 0; i < data.MusicCount; ++i)
        data.Music[i] = ResolveCfgEntry(
            FieldText(view.substr(CfgHeaderSize + CfgMusicRecordSize * i, CfgMusicRecordSize)), installDir);
    return data;
}

std::string EncodeCfg(const TCfgData& data)
{
    if (data.MusicCount < 0 || data.MusicCount > MaxMusic)
        throw std::out_of_range("music count " + std::to_string(data.MusicCount) + " outside 0..9");
    std::string out;
    out.reserve(CfgHeaderSize + CfgMusicRecordSize * data.MusicCount);
    AppendField(out, data.BackgroundPath, CfgBackgroundFieldSize);
    out.push_back('\0'); // reserved
    out.push_back(static_cast<char>(data.MusicCount & 0xFF));
    out.push_back(static_cast<char>(data.MusicCount >> 8));
    for (int i = 0; i < data.MusicCount; ++i)
        AppendField(out, data.Music[i], CfgMusicRecordSize);
    return out;
}

void WriteCfg(const TCfgData& data, const std::filesystem::path& path)
{
    // An out-of-range count is refused by EncodeCfg.
    WriteFileAtomically(path, EncodeCfg(StoredForm(data, path.parent_path())));
}

} // namespace zobu
