/*
 * Makes or deletes launchers, menu files and the favourites entry so that they match the switches
 * in TSysSetting. UserShortcutPlaces and GnomeFavourites supply the targets, and CreateShortcuts
 * works only on what it is handed, so other folders or another list can be passed in. Files go
 * through FollowSwitch or MakeFile, neither of which overwrites an existing file. The favourite is
 * settled last, because the launcher it names depends on the menu switches.
 */
#include "admin/core/Shortcuts.h"

#include "admin/core/DesktopEntry.h"
#include "admin/core/GVariantText.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zobu {
namespace fs = std::filesystem;

namespace {

// A relative value counts as unset, so the fallback is used for it too.
fs::path EnvPath(const char* name, const fs::path& fallback)
{
    const char* v = std::getenv(name);
    return v && *v == '/' ? fs::path(v) : fallback;
}

// A file that cannot be opened gives an empty text, which DesktopDirFromUserDirs answers with an
// empty path.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes a new file; an existing one is left alone. True when written.
bool MakeFile(const fs::path& file, const std::string& text, fs::perms mode)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so even a dangling link counts as existing and is
    // not written through.
    if (fs::exists(fs::symlink_status(file, ec)))
        return false;
    fs::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(file, std::ios::binary);
        if (!(out << text))
            return false;
    }
    fs::permissions(file, mode, fs::perm_options::replace, ec);
    return true;
}

void RemoveFile(const fs::path& file)
{
    std::error_code ec;
    fs::remove(file, ec);
}

// Mode 0644: readable by everyone, writable by the owner.
constexpr fs::perms kEntryMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                 | fs::perms::others_read;
// Mode 0755: the entry mode with execute permission for all.
constexpr fs::perms kDesktopMode = kEntryMode | fs::perms::owner_exec | fs::perms::group_exec
                                   | fs::perms::others_exec;

// A desktop launcher only starts on a double-click once it is marked trusted.
void MarkTrusted(const fs::path& file)
{
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty())
        return;
    QProcess p;
    p.start(gio, {"set", QString::fromStdString(file.string()), "metadata::trusted", "true"});
    // Waits at most three seconds, so a hanging gio cannot hold up the caller for long; the
    // outcome is ignored.
    p.waitForFinished(3000);
}

fs::path IconFile(const fs::path& icons)
{
    return icons / (std::string(kIconName) + ".png");
}

// The icon theme takes PNG pictures; the installation's emblem is turned into one.
void InstallIcon(const fs::path& icon, const fs::path& icons)
{
    std::error_code ec;
    const fs::path target = IconFile(icons);
    // A picture already in the theme is kept, even if the emblem has changed since.
    if (icon.empty() || fs::exists(target, ec))
        return;
    const QImage picture(QString::fromStdString(icon.string()));
    if (picture.isNull())
        return;
    fs::create_directories(icons, ec);
    // The picture is fitted into 48 × 48 with its proportions kept: 96 × 48 becomes 48 × 24.
    picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(QString::fromStdString(target.string()), "PNG");
}

void FollowSwitch(bool on, const fs::path& file, const std::string& text, fs::perms mode)
{
    if (on)
        MakeFile(file, text, mode);
    else
        RemoveFile(file);
}

} // namespace

// The first line that starts with the key decides; commented or indented lines do not match. An
// unterminated value, or one that is neither absolute nor under $HOME, gives an empty path, for
// which UserShortcutPlaces takes ~/Desktop.
fs::path DesktopDirFromUserDirs(const std::string& text, const fs::path& home)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string key = "XDG_DESKTOP_DIR=\"";
        if (line.rfind(key, 0) != 0)
            continue;
        const auto end = line.find('"', key.size());
        if (end == std::string::npos)
            return {};
        std::string value = line.substr(key.size(), end - key.size());
        // relative_path drops the leading slash: "$HOME/Desktop" leaves "/Desktop", and joining
        // that to home unchanged would give "/Desktop" instead of a folder in home.
        if (value.rfind("$HOME", 0) == 0)
            return home / fs::path(value.substr(5)).relative_path();
        return value.empty() || value.front() != '/' ? fs::path() : fs::path(value);
    }
    return {};
}

ShortcutPlaces UserShortcutPlaces()
{
    const fs::path home = EnvPath("HOME", "/");
    const fs::path data = EnvPath("XDG_DATA_HOME", home / ".local/share");
    const fs::path config = EnvPath("XDG_CONFIG_HOME", home / ".config");
    fs::path desktop = DesktopDirFromUserDirs(ReadText(config / "user-dirs.dirs"), home);
    if (desktop.empty())
        desktop = home / "Desktop";
    // The order must match the fields of ShortcutPlaces. All of them are paths, so a swapped pair
    // would still compile.
    return {data / "applications",     data / "applications" / kSubmenuName,
            config / "menus" / "applications-merged", data / "desktop-directories",
            desktop,                   data / "icons/hicolor/48x48/apps"};
}

Favourites GnomeFavourites()
{
    // Runs gsettings and returns true only for a normal exit with code 0 within three seconds.
    // read and write each capture a copy of this lambda, since they outlive the function.
    const auto gsettings = [](const QStringList& args, QString* out) {
        const QString program = QStandardPaths::findExecutable("gsettings");
        if (program.isEmpty())
            return false;
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(3000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return false;
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return true;
    };
    Favourites f;
    f.read = [gsettings]() -> std::optional<std::vector<std::string>> {
        QString schemas;
        // Asking for the schema first keeps a desktop without GNOME Shell apart from one with an
        // empty list: the former gives nullopt, and CreateShortcuts then writes nothing.
        if (!gsettings({"list-schemas"}, &schemas) || !schemas.split('\n').contains("org.gnome.shell"))
            return std::nullopt;
        QString list;
        if (!gsettings({"get", "org.gnome.shell", "favorite-apps"}, &list))
            return std::nullopt;
        return ParseGVariantStrings(list.toStdString());
    };
    f.write = [gsettings](const std::vector<std::string>& ids) {
        gsettings({"set", "org.gnome.shell", "favorite-apps", QString::fromStdString(PrintGVariantStrings(ids))}, nullptr);
    };
    return f;
}

std::string LauncherId()
{
    return std::string(kShortcutName) + ".desktop";
}

// A launcher in a subfolder of applications has the folder's name and a dash in its desktop-file
// id, so this differs from the file's name on disk, which is LauncherId().
std::string SubmenuLauncherId()
{
    return std::string(kSubmenuName) + "-" + LauncherId();
}

std::string QuickLaunchLauncherId()
{
    return std::string(kSubmenuName) + "-quicklaunch.desktop";
}

// The order matches what CreateShortcuts makes: with Programs and StartMenu both on, the favourite
// names the Programs launcher.
std::string FavouriteLauncherId(const TSysSetting& settings)
{
    if (settings.Programs)
        return LauncherId();
    if (settings.StartMenu)
        return SubmenuLauncherId();
    return QuickLaunchLauncherId();
}

void CreateShortcuts(const TSysSetting& settings, const fs::path& executable, const fs::path& icon,
                     const ShortcutPlaces& places, const Favourites& favourites)
{
    const std::string launcher = LauncherEntry(executable);
    if (settings.StartMenu || settings.Programs || settings.Desktop)
        InstallIcon(icon, places.icons);

    FollowSwitch(settings.StartMenu, places.submenu / LauncherId(), launcher, kEntryMode);
    // The merge file names the launcher by its id, with the folder prefix, not by its file name.
    FollowSwitch(settings.StartMenu, places.mergedMenus / (std::string(kSubmenuName) + ".menu"),
                 SubmenuMergeFile(SubmenuLauncherId()), kEntryMode);
    FollowSwitch(settings.StartMenu, places.directories / (std::string(kSubmenuName) + ".directory"),
                 SubmenuDirectoryEntry(), kEntryMode);
    // Runs after the launcher in the folder has been deleted, as remove fails on a folder with
    // content.
    if (!settings.StartMenu) {
        std::error_code ec;
        fs::remove(places.submenu, ec); // only when empty
    }

    FollowSwitch(settings.Programs, places.applications / LauncherId(), launcher, kEntryMode);

    const fs::path onDesktop = places.desktop / LauncherId();
    if (settings.Desktop) {
        // Only a launcher made just now is marked, so an existing one keeps its state and gio is
        // not started each time.
        if (MakeFile(onDesktop, launcher, kDesktopMode))
            MarkTrusted(onDesktop);
    } else {
        RemoveFile(onDesktop);
    }

    // The favourite names a launcher that exists: the menu's, else the submenu's, else
    // a launcher of its own that the menu does not show.
    const std::string favourite = FavouriteLauncherId(settings);
    // The separate launcher exists only while QuickLaunch is on and both menu switches are off; in
    // other cases one left from earlier settings is deleted.
    FollowSwitch(settings.QuickLaunch && favourite == QuickLaunchLauncherId(),
                 places.applications / QuickLaunchLauncherId(), launcher + "NoDisplay=true\n", kEntryMode);
    if (favourites.read && favourites.write) {
        if (auto ids = favourites.read()) {
            std::vector<std::string> next;
            bool named = false;
            // Rebuilds the list with at most one entry of ours. With QuickLaunch on, the first of
            // the three ids found is replaced by the current one and later ones are dropped; with
            // it off, all are dropped. If favourite is F and X is another of our ids, [a, X, b, F]
            // becomes [a, F, b].
            for (const std::string& id : *ids) {
                const bool ours = id == LauncherId() || id == SubmenuLauncherId() || id == QuickLaunchLauncherId();
                if (!ours) {
                    next.push_back(id);
                } else if (settings.QuickLaunch && !named) {
                    next.push_back(favourite); // keeps its place in the list
                    named = true;
                }
            }
            if (settings.QuickLaunch && !named)
                next.push_back(favourite);
            // An unchanged list is not written, which saves a gsettings call.
            if (next != *ids)
                favourites.write(next);
        }
    }
}

bool RemoveShortcutIcon(const ShortcutPlaces& places)
{
    std::error_code ec;
    return fs::remove(IconFile(places.icons), ec) && !ec;
}

} // namespace zobu
