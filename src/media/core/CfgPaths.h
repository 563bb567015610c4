#pragma once
// The paths of ZOBU.CFG. In memory a record holds full paths; the file holds a path inside
// the installation folder relative to it, with "\" between its parts
// ("Background\LYZMUSIC1.MID"), so that its fields fit whatever the folder is called.
// A full path in the file (as older files hold) is read as it stands.
//
// Entries are code page 936 text; a character the code page lacks (possible in the
// installation folder's own name) is held in its GB18030 four-byte form: see PathText.h.
#include <filesystem>
#include <string>
#include <string_view>

namespace zobu {

// An entry of a record as a file system path, and a path as an entry.
std::filesystem::path CfgEntryPath(std::string_view entry);
std::string CfgEntry(const std::filesystem::path& path);

// A stored entry as the record holds it: a relative one joined to installDir. An empty
// entry stays empty.
std::string ResolveCfgEntry(std::string_view stored, const std::filesystem::path& installDir);
// A record's entry as the file stores it: relative to installDir when it lies inside it.
std::string StoredCfgEntry(std::string_view entry, const std::filesystem::path& installDir);

} // namespace zobu
