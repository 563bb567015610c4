#pragma once
// Replacing a whole file so that readers see either the old or the new content,
// never a half-written one: the bytes go to a new file in the same folder, are
// flushed to the disk, and the new file is renamed over the old one.
#include <filesystem>
#include <string_view>

namespace zobu {

// Throws FileError (naming the path and the reason) when the file cannot be written;
// the old file is then left as it was and no temporary file remains.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace zobu
