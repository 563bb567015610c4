#pragma once
// Files named by a data file or chosen by the user are read only when they are regular
// files: a device would be read without end (/dev/zero), a pipe would block the program.
// Whole-file reads are capped before anything is decoded.
#include "platform/core/UniqueFd.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace zobu {

// Opens a regular file for reading without blocking on the way (a pipe or a device is
// refused before anything is read). Throws FileError with the reason.
UniqueFd OpenRegularFile(const std::filesystem::path& path);

// The whole content of a regular file; throws FileError when it cannot be read or holds
// more than maxBytes.
std::string ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);

} // namespace zobu
