#pragma once
// The files an uninstall deletes from the installation folder.
#include <filesystem>
#include <vector>

namespace zobu {

// The 44 data files of the installation, in the order they are deleted.
const std::vector<const char*>& UninstallFileNames();

// Deletes the listed files that exist in installDir, then each media copy that lies
// inside installDir/Background (a path elsewhere is never deleted), then the folder
// Background when it is empty. Files that cannot be deleted are passed over.
void DeleteInstallationFiles(const std::filesystem::path& installDir,
                             const std::vector<std::filesystem::path>& mediaCopies);

// True when path names a file inside installDir/Background (after resolving "..").
bool InsideBackground(const std::filesystem::path& installDir, const std::filesystem::path& path);

} // namespace zobu
