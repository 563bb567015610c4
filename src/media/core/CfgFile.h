#pragma once
// ZOBU.CFG: the background picture and the music list chosen by the user.
//
// Layout (little-endian): a 257-byte background field at 0, a reserved zero byte at
// 257, the music count as 16 bits at 258, then one 512-byte record per piece of music
// from 260. Each field holds its text, the terminator "*/" and zero filler; the text
// ends at the first "*/" within the field.
//
// Paths inside the folder that holds the file are stored relative to it (CfgPaths.h); the
// record in memory always holds full paths.
#include "media/core/CfgPaths.h"
#include "platform/core/Errors.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

namespace zobu {

inline constexpr int MaxMusic = 9;
inline constexpr std::size_t CfgBackgroundFieldSize = 257;
inline constexpr std::size_t CfgMusicCountOffset = 258;
inline constexpr std::size_t CfgHeaderSize = 260;
inline constexpr std::size_t CfgMusicRecordSize = 512;

// Paths are code page 936 bytes (CfgEntryPath turns one into a file system path). Only the first MusicCount entries of Music are in use.
struct TCfgData {
    std::string BackgroundPath;
    int MusicCount = 0;
    std::array<std::string, MaxMusic> Music;

    bool operator==(const TCfgData&) const = default;
};

// A path that the file cannot store: too long for its field even when relative, or with a
// character code page 936 lacks. The text says which path and why.
struct CfgPathError : FileError {
    using FileError::FileError;
};

// Reads the file; relative paths are joined to the file's folder. Throws FileError when it
// cannot be opened, and in the same way when it is shorter than its count of records claims
// or counts more than nine records. A field without a terminator reads as an empty text.
TCfgData ReadCfg(const std::filesystem::path& path);

// Replaces the file with the record, paths inside the file's folder made relative to it; a
// failure leaves the old file whole and throws FileError. Throws CfgPathError, before
// writing anything, for a path longer than its field holds (255 bytes of background path,
// 510 of music path) or with a character code page 936 lacks, and std::out_of_range for a
// count outside 0..9.
void WriteCfg(const TCfgData& data, const std::filesystem::path& path);

// The file's bytes for a record whose paths are already in their stored form. A text too
// long for its field loses its terminator.
std::string EncodeCfg(const TCfgData& data);

} // namespace zobu
