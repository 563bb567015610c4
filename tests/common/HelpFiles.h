#pragma once
// Small compiled help files made by the tests with chmcmd (Debian fp-utils), the
// compiler that builds the installation's help.
#include "common/FileBytes.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace helpfiles {

using Files = std::vector<std::pair<std::string, std::string>>; // name, bytes

// Compiles the files and the contents (sitemap bytes) in dir into dir/ZobuHelp.chm;
// the first file is the default topic.
inline std::filesystem::path CompileChm(const std::filesystem::path& dir, const Files& files, const std::string& hhc)
{
    std::string hhp = "[OPTIONS]\r\nCompiled file=ZobuHelp.chm\r\nContents file=toc.hhc\r\nDefault topic="
        + files.front().first + "\r\nLanguage=0x804 Chinese (PRC)\r\nTitle=Help\r\n\r\n[FILES]\r\n";
    for (const auto& [name, bytes] : files) {
        std::filesystem::create_directories((dir / name).parent_path());
        WriteBytes(dir / name, bytes);
        hhp += name + "\r\n";
    }
    WriteBytes(dir / "toc.hhc", hhc);
    WriteBytes(dir / "help.hhp", hhp);
    const std::string command = "cd '" + dir.string() + "' && chmcmd --no-html-scan help.hhp >chmcmd.log 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(dir / "ZobuHelp.chm"))
        throw std::runtime_error("chmcmd failed in " + dir.string());
    return dir / "ZobuHelp.chm";
}

// One sitemap entry; nest entries inside "<ul>" ... "</ul>".
inline std::string Entry(const std::string& name, const std::string& local)
{
    return "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + name
        + "\"><param name=\"Local\" value=\"" + local + "\"></object>\r\n";
}

inline std::uint64_t Le64(const std::string& bytes, std::size_t at)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

inline void PutLe64(std::string& bytes, std::size_t at, std::uint64_t v)
{
    for (std::size_t i = 0; i < 8; ++i, v >>= 8)
        bytes[at + i] = static_cast<char>(v & 0xFF);
}

// chmcmd's LZX reset table: version 2, the count of block offsets, the table's offset
// 0x28, then the uncompressed and compressed lengths and the block length 0x8000.
struct ResetTable {
    std::size_t offsets = 0; // where the block offsets begin; 0 when there is no table
    std::size_t count = 0;
    std::uint64_t compressed = 0;
};

inline ResetTable FindResetTable(const std::string& chm)
{
    const auto le32 = [&](std::size_t at) { return Le64(chm, at) & 0xFFFFFFFF; };
    for (std::size_t at = 0; at + 0x28 <= chm.size(); ++at) {
        const std::size_t count = static_cast<std::size_t>(le32(at + 4));
        if (le32(at) == 2 && le32(at + 12) == 0x28 && Le64(chm, at + 0x20) == 0x8000
            && count <= (chm.size() - at - 0x28) / 8)
            return {at + 0x28, count, Le64(chm, at + 0x18)};
    }
    return {};
}

} // namespace helpfiles
