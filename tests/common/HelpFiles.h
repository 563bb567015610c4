#pragma once
// Small compiled help files made by the tests with chmcmd (Debian fp-utils), the
// compiler that builds the installation's help.
#include "common/FileBytes.h"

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

} // namespace helpfiles
