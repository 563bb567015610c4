#pragma once
// The uninstall's part for the input method: 松风五笔 out of fcitx5 and IBus.
#include "admin/core/InputMethodRemoval.h"
#include "admin/core/Uninstall.h"

#include <filesystem>

namespace zobu {

// Deletes the files "开始安装松风五笔输入法" placed, takes the input method out of fcitx5's
// groups (through the running framework, and in the profile file for when it runs next)
// and has a running framework read its input methods again. Notes what it did in report.
void RemoveShippedIme(UninstallReport& report, const ImeInstallPlaces& places = UserImeInstallPlaces(),
                      const std::filesystem::path& fcitxProfile = UserFcitxProfile());

} // namespace zobu
