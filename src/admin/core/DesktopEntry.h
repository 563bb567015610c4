#pragma once
// Freedesktop desktop entries of the program: the launcher written into the menu,
// the desktop and the Start-menu submenu, and the submenu's own files.
#include <filesystem>
#include <string>
#include <string_view>

namespace zobu {

inline constexpr const char* kShortcutName = "云梯录入教程（ZOBU2005）";
inline constexpr const char* kShortcutComment = "云梯录入教程   作者：林远舟";
inline constexpr const char* kIconName = "zobu2005";
inline constexpr const char* kSubmenuName = "zobu2005";

// One argument of an Exec line: quoted when it holds a reserved character, with
// the characters the quoting reserves escaped, then escaped as a string value.
std::string ExecArgument(std::string_view argument);
// A string value of a key file: backslash and control characters escaped.
std::string EscapeValue(std::string_view value);

// The value of the launcher's Exec key. An executable path that is not UTF-8 (an entry holds
// UTF-8 only) is started through sh, with its bytes written as printf's octal escapes.
std::string ExecLine(std::string_view executable);

// The launcher of the executable: runs it in its own folder.
std::string LauncherEntry(const std::filesystem::path& executable);
// The Start-menu submenu: its directory entry and the merged menu that places the
// launcher with this desktop-file id in it.
std::string SubmenuDirectoryEntry();
std::string SubmenuMergeFile(std::string_view launcherId);

} // namespace zobu
