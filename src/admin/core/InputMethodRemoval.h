#pragma once
// Undoing "开始安装松风五笔输入法" for the current user: the compiled tables and the
// configuration it placed for fcitx5 and IBus, and the entry it made in fcitx5's groups.
#include "admin/core/InputMethodInstall.h"

#include <filesystem>
#include <string>

namespace zobu {

struct ImeRemoval {
    bool fcitx = false; // files of fcitx5 were there and are gone
    bool ibus = false;  // files of IBus were there and are gone
};

// Deletes the files the installation placed (and a half-built table it may have left).
ImeRemoval RemoveImeFiles(const ImeInstallPlaces& places);

// The id fcitx5 knows the input method by: the name of its configuration file.
std::string FcitxImeId(const ImeInstallPlaces& places);

// fcitx5's profile of the current user (XDG_CONFIG_HOME/fcitx5/profile).
std::filesystem::path UserFcitxProfile();

// Takes the input method out of every group of the profile file, replacing the file in one
// step. True when it was in one.
bool RemoveFromFcitxProfile(const std::filesystem::path& profile, const std::string& id);

} // namespace zobu
