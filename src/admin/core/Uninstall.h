#pragma once
// What an uninstall deletes from the installation folder, and the message that ends it.
#include <filesystem>
#include <string>
#include <vector>

namespace zobu {

// The program's own files written while it ran, beside the installation's: the settings
// store (with its journals and damaged copies set aside) and ZOBU.CFG.
bool IsRunTimeFile(const std::string& name);

struct InstallRemoval {
    bool listed = false; // the manifest was found
    int removed = 0;     // files deleted (the program file counts: the script deletes it)
    std::vector<std::filesystem::path> stayed;  // files of the installation that could not be deleted
    std::vector<std::filesystem::path> foreign; // what else is in the folder, kept (relative)
};

// Deletes the files the manifest names (never through a symbolic link, never outside
// installDir; the program file is left to the self-delete script), the program's run-time
// files, each media copy that lies inside installDir/Background (a path elsewhere is never
// deleted), then every folder of these that is now empty. Files that cannot be deleted are
// passed over and reported.
InstallRemoval DeleteInstallationFiles(const std::filesystem::path& installDir,
                                       const std::filesystem::path& programFile,
                                       const std::vector<std::filesystem::path>& mediaCopies);

// True when path names a file inside installDir/Background (after resolving "..").
bool InsideBackground(const std::filesystem::path& installDir, const std::filesystem::path& path);

// Everything an uninstall did, for its closing message.
struct UninstallReport {
    std::filesystem::path installDir;
    InstallRemoval install;
    bool icon = false;       // the program's icon in the user's icon theme
    bool fcitx = false;      // 松风五笔's files for fcitx5
    bool ibus = false;       // and for IBus
    bool fcitxGroup = false; // its entry in fcitx5's input-method groups
    enum class Record { None, Deleted, Kept } record = Record::None;
    std::filesystem::path recordFile;
};

// The closing message (UTF-8): what was removed, what stays and why.
std::string UninstallMessage(const UninstallReport& report);

} // namespace zobu
