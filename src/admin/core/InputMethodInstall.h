#pragma once
// Installing the shipped input method 松风五笔 for the current user, into the input
// frameworks whose tools are present (no root needed):
//   fcitx5     KORIN.MB compiled by libime_tabledict into fcitx5/table/korin.main.dict
//              and KORINNT.IME as fcitx5/inputmethod/korin.conf, under XDG_DATA_HOME
//   IBus       KORIN9X.IME compiled by ibus-table-createdb into korin.db, placed in
//              both folders ibus-table uses for one's own tables: the one it lists
//              (XDG_DATA_HOME/ibus-table/byo-tables) and the one it loads from
//              (~/.ibus/byo-tables)
#include <filesystem>
#include <string>
#include <vector>

namespace zobu {

struct ImeInstallPlaces {
    std::filesystem::path fcitxTable;  // .../fcitx5/table/korin.main.dict
    std::filesystem::path fcitxConfig; // .../fcitx5/inputmethod/korin.conf
    std::vector<std::filesystem::path> ibusTables; // .../byo-tables/korin.db, both folders
};

ImeInstallPlaces UserImeInstallPlaces();

struct ImeInstallResult {
    bool fcitx = false; // files of fcitx5 in place
    bool ibus = false;  // files of IBus in place
    std::string problem; // why something could not be installed, for the message
};

// Compiles and places the tables for each framework whose tool is installed.
ImeInstallResult InstallImeFiles(const std::filesystem::path& installDir, const ImeInstallPlaces& places);

} // namespace zobu
