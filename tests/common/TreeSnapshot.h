#pragma once
// Every entry under a folder with its content (files: size and hash), target (links) or nothing (folders), to
// check that an operation changed nothing there.
#include "common/FileBytes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

inline std::map<std::string, std::string> TreeSnapshot(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).string();
        if (e.is_symlink())
            entries[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) // size and hash: a failure stays short to read
            entries[name] = std::to_string(e.file_size()) + " bytes, hash "
                + std::to_string(std::hash<std::string>{}(ReadBytes(e.path())));
        else
            entries[name] = "/";
    }
    return entries;
}
