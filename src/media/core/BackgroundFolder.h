#pragma once
// The folder Background under InstallDir, which holds the copies of the pictures and music
// the user chose. It is the only place where the program deletes a configured file: a path
// read from ZOBU.CFG that points elsewhere (a damaged or edited file) is never deleted.
#include <filesystem>
#include <optional>
#include <string>

namespace zobu {

std::filesystem::path BackgroundFolder(const std::filesystem::path& installDir);

// Where the copy of a chosen file goes: Background + the file's base name. Nothing for a
// name that cannot be a copy: empty, "." or "..", one holding a backslash, one that code
// page 936 cannot store (ZOBU.CFG keeps code page 936), or a link already in that place
// (copying onto it would write outside Background).
std::optional<std::filesystem::path> BackgroundCopyPath(const std::filesystem::path& installDir,
                                                        const std::filesystem::path& chosen);

// True when file is a plain file directly in Background (the folder itself, not one a link
// named Background leads to).
bool InBackgroundFolder(const std::filesystem::path& installDir, const std::filesystem::path& file);
// Deletes file when it lies directly in Background; anything else is left alone.
void DeleteBackgroundFile(const std::filesystem::path& installDir, const std::filesystem::path& file);

// Copies source over target (a file directly in Background, made when missing) and lets the
// owner write the copy. A source that already is the target is left in place. False when the
// copy failed; throws LinkRefused when Background or target is a symbolic link.
bool CopyIntoBackground(const std::filesystem::path& installDir, const std::filesystem::path& source,
                        const std::filesystem::path& target);

} // namespace zobu
