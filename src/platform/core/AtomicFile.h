#pragma once
// Replacing a whole file so that readers see either the old or the new content,
// never a half-written one: the bytes go to a new file in the same folder, are
// flushed to the disk, and the new file is renamed over the old one.
#include <filesystem>
#include <functional>
#include <string_view>

namespace zobu {

// Throws FileError (naming the path and the reason) when the file cannot be written;
// the old file is then left as it was and no temporary file remains.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Lets write fill a fresh temporary file beside path (write gets the temporary's name) and
// renames it over path when write returns true; otherwise removes it and leaves path as it
// was. False when write fails or the temporary cannot be created, flushed or renamed.
bool ReplaceFileFrom(const std::filesystem::path& path,
                     const std::function<bool(const std::filesystem::path& temp)>& write);

} // namespace zobu
