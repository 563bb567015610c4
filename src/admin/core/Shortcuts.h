#pragma once
// The four shortcut switches on a freedesktop desktop. Each switch owns its files:
// made when the switch is on and the launcher is missing (an existing one is left
// alone), removed when it is off.
//   Programs    the application menu      $XDG_DATA_HOME/applications/
//   StartMenu   a submenu of that menu    $XDG_DATA_HOME/applications/zobu2005/, with
//               its merged menu file and its directory entry
//   Desktop     the desktop folder        XDG_DESKTOP_DIR of user-dirs.dirs, executable
//   QuickLaunch the desktop's favourites  GNOME Shell's favorite-apps, where installed
#include "admin/core/SysSetting.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zobu {

struct ShortcutPlaces {
    std::filesystem::path applications; // the menu's folder of launchers
    std::filesystem::path submenu;      // the Start-menu submenu's launchers
    std::filesystem::path mergedMenus;  // menus/applications-merged
    std::filesystem::path directories;  // desktop-directories
    std::filesystem::path desktop;      // the desktop folder
    std::filesystem::path icons;        // hicolor theme, 48 × 48 applications
};

// The places of the current user from the environment: XDG_DATA_HOME,
// XDG_CONFIG_HOME (defaults under HOME) and the desktop of user-dirs.dirs.
ShortcutPlaces UserShortcutPlaces();
// XDG_DESKTOP_DIR of a user-dirs.dirs text, "$HOME" resolved; empty when not named.
std::filesystem::path DesktopDirFromUserDirs(const std::string& text, const std::filesystem::path& home);

// The favourites list of the desktop, when it has one: read and write by id.
struct Favourites {
    std::function<std::optional<std::vector<std::string>>()> read; // nullopt: none
    std::function<void(const std::vector<std::string>&)> write;
};
// GNOME Shell's favorite-apps through gsettings, when its schema is installed.
Favourites GnomeFavourites();

// The desktop-file id of the application-menu launcher and of the submenu's.
std::string LauncherId();
std::string SubmenuLauncherId();
// The launcher the favourite uses when neither menu switch is on: in the menu's folder,
// hidden from the menu.
std::string QuickLaunchLauncherId();
// The launcher the favourite names under these switches: the menu's, else the
// submenu's, else the quick launch's own.
std::string FavouriteLauncherId(const TSysSetting& settings);

// Brings the shortcuts in line with the four switches. icon: a picture of the
// program (put into the icon theme as PNG when a launcher is made), may be missing.
// Failures are silent: a shortcut is a convenience.
void CreateShortcuts(const TSysSetting& settings, const std::filesystem::path& executable,
                     const std::filesystem::path& icon, const ShortcutPlaces& places, const Favourites& favourites);

// Deletes the picture CreateShortcuts put into the icon theme; true when it was there.
bool RemoveShortcutIcon(const ShortcutPlaces& places);

} // namespace zobu
