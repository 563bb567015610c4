#pragma once
// "开始安装松风五笔输入法": installs the shipped input method for the current user and
// makes it the choice of the default-input-method box.
#include "admin/core/InputMethodInstall.h"

#include <filesystem>

class QComboBox;
class QWidget;

namespace zobu {

inline constexpr const char* kShippedImeName = "松风五笔";

// Installs, reports "松风五笔安装完成！" when the files are in place and every running
// framework lists the input method, "松风五笔安装失败！" with the reason otherwise, then
// adds the name to mrBox once and selects it (it is stored only by "确定"). IBus is
// restarted to list it, which on a busy machine can take many seconds.
void InstallImeBtnClick(QWidget* parent, const std::filesystem::path& installDir, QComboBox* mrBox,
                        const ImeInstallPlaces& places = UserImeInstallPlaces(), int listTimeoutMs = 20000);

} // namespace zobu
