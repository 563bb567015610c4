#pragma once
// Which folder holds each piece of the program's state.
//
// The shipped data (practice texts, tables, pictures, sounds, help) lies beside the
// program file, or, in an installed layout (bin/zobu2005 with share/zobu2005/), in
// share/zobu2005 next to bin. When the program may write there (a folder of the
// learner's own, such as build/ZOBU2005) every piece of state lives in it, as always.
// Otherwise the installation is shared, its data is only read, and each login keeps
//   the settings store                      in $XDG_CONFIG_HOME/zobu2005/
//   ZOBU.CFG, Background, replaced texts    in $XDG_DATA_HOME/zobu2005/
// with its own copies read before the shipped ones. A shared installation also reads a
// machine-wide layer (by default /etc/zobu2005, ZOBU2005_SYSCONFDIR names another
// folder) that sets the test text, the practice and test times and the administrator
// password for every login.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zobu {

struct StatePlaces {
    std::filesystem::path dataDir;   // the shipped data; never written when shared
    std::filesystem::path stateDir;  // ZOBU.CFG, Background, replaced texts
    std::filesystem::path configDir; // the settings store
    std::filesystem::path systemDir; // the machine-wide layer; empty when not shared
    bool shared = false;             // the data is apart from this login's state
    bool packaged = false;           // installed as bin/ + share/zobu2005/

    std::filesystem::path SettingsStore() const;
    // A replaceable text by name: the login's own copy when it has one, else the shipped one.
    std::filesystem::path TextFile(std::string_view name) const;
    // The test text: the machine-wide one when the layer holds it, else TextFile.
    std::filesystem::path TestText() const;
    // True when the machine-wide layer exists (its folder is there).
    bool HasSystemLayer() const;
};

// The folder a replaced text is written into: for the test text, the machine-wide layer when
// this process may write it (mayWriteSystem), nothing when the layer holds a test text this
// process may not change; otherwise the login's own folder.
std::optional<std::filesystem::path> ReplacedTextFolder(const StatePlaces& places, std::string_view name,
                                                        bool mayWriteSystem);

// All state in one folder that the program may write (a learner's own installation).
StatePlaces OwnFolderPlaces(const std::filesystem::path& folder);

// The parts of the environment that decide the places; unset variables stay empty.
struct PlaceEnvironment {
    std::string home;
    std::string xdgConfigHome;
    std::string xdgDataHome;
    std::string systemDir; // ZOBU2005_SYSCONFDIR
};
PlaceEnvironment CurrentPlaceEnvironment();

// The machine-wide layer's folder when the environment names none.
std::filesystem::path DefaultSystemDir();

// The places for the program file's folder. writable tells whether the program may write
// a folder (the process's own rights by default). Throws ZobuError (Chinese) when the
// installation is shared and neither HOME nor the XDG variable names where a login's
// state could live.
StatePlaces ResolveStatePlaces(const std::filesystem::path& programDir, const PlaceEnvironment& env,
                               bool (*writable)(const std::filesystem::path&) = nullptr);

// Creates the login's own folders of a shared installation (owner only). Throws ZobuError
// (Chinese, naming the folder and the reason) when one cannot be made.
void MakeStateFolders(const StatePlaces& places);

} // namespace zobu
