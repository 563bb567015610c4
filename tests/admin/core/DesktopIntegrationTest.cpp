/*
 * These tests run the launcher, shortcut, favourites and uninstall code against real files in
 * temporary folders, and check its output with outside programs where it can: sh, gsettings and
 * the desktop-file validator. Launcher text is built from a program path, read back and started.
 * The shortcut tests share a fixture whose folders lie under one temporary root and whose
 * favourites list is a vector in memory, so repeated calls act on what the earlier ones left. The
 * uninstall tests delete an installation in two stages: first the listed files, then the
 * executable through a generated script.
 */
#include "admin/core/DesktopEntry.h"
#include "admin/core/GVariantText.h"
#include "admin/core/InstallManifest.h"
#include "admin/core/SelfDeleteScript.h"
#include "admin/core/Shortcuts.h"
#include "admin/core/Uninstall.h"
#include "common/DesktopExec.h"
#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUtf8StringView>

#include <cstdlib>
#include <filesystem>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// Two layers of escaping add up in an Exec value. Inside double quotes a $, a quote or a backslash
// takes a backslash, and then the entry's string format doubles every backslash. So $ is written
// as two backslashes and $, and one backslash becomes four. A newline needs only the second layer
// and turns into \n. A percent sign is doubled because Exec has field codes, but that alone does
// not call for quotes.
TEST(DesktopEntry, ExecArgumentQuotesAndEscapesAsTheEntryFormatSays)
{
    struct Case {
        const char* path;
        const char* exec;
    };
    const Case cases[] = {
        {"/opt/zobu/ZOBU2005", "/opt/zobu/ZOBU2005"},
        {"/home/a b/ZOBU2005", "\"/home/a b/ZOBU2005\""},
        {"/x/$HOME/Z", "\"/x/\\\\$HOME/Z\""},
        {"/x/it's/Z", "\"/x/it's/Z\""},
        {"/x/\"q\"/Z", "\"/x/\\\\\"q\\\\\"/Z\""},
        {"/x/back\\slash/Z", "\"/x/back\\\\\\\\slash/Z\""},
        {"/x/100%/Z", "/x/100%%/Z"},
        {"/x/line\nbreak/Z", "\"/x/line\\nbreak/Z\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecArgument(c.path), c.exec) << c.path;
}

// The launcher's Exec, read back as a desktop reads it, starts the program for any folder name;
// Path= names the folder only when the name is UTF-8, as an entry's strings must be.
TEST(DesktopEntry, LauncherStartsTheProgramInAnyFolder)
{
    // The first three names are valid UTF-8 and the last two are not: 0xE9 at the end of a string
    // and 0xFF cannot occur in UTF-8. The last name also mixes in a percent sign, a newline, a
    // dollar and a quote, so both ways of writing Exec meet the special characters.
    const std::string names[] = {"plain", "it's a $dir `x` \"q\" 100%", "line\nbreak\\", "caf\xe9", "\xff%\n\xa0$'x"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path folder = dir / name;
        const fs::path program = folder / "ZOBU2005";
        fs::create_directories(folder);
        // The stub finds its folder from $0 and writes the marker one level above it, in dir. The
        // marker therefore appears only if the script was started under a path that leads back to
        // the odd folder.
        WriteBytes(program, "#!/bin/sh\necho ran > \"$(dirname \"$0\")/../marker\"\n");
        fs::permissions(program, fs::perms::owner_all);
        const std::string entry = LauncherEntry(program);
        // Returns the raw value of a key, still escaped, or nothing if the key is absent. The
        // search includes the newline before the key, so TryExec= would not be taken for Exec=.
        const auto line = [&](const std::string& key) -> std::optional<std::string> {
            const std::size_t at = entry.find("\n" + key + "=");
            if (at == std::string::npos)
                return std::nullopt;
            // The 2 skips the newline in front and the equals sign behind: for Path the value
            // starts 4 + 2 = 6 characters after the match.
            const std::size_t start = at + key.size() + 2;
            return entry.substr(start, entry.find('\n', start) - start);
        };
        EXPECT_TRUE(QUtf8StringView(entry).isValidUtf8());
        const bool utf8 = QUtf8StringView(name).isValidUtf8();
        EXPECT_EQ(line("Path").has_value(), utf8);
        // A missing Exec line is passed on as an empty string, so the check below must come before
        // argv is dereferenced.
        const auto argv = desktopexec::ReadExec(line("Exec").value_or(""));
        ASSERT_TRUE(argv);
        // With a UTF-8 name the program is started directly: one word, no arguments, and byte for
        // byte the path that went in.
        if (utf8) {
            EXPECT_EQ(*argv, std::vector<std::string>{program.string()});
        }
        QStringList args;
        // Word 0 is the program itself and is set separately, so the arguments start at 1.
        for (std::size_t i = 1; i < argv->size(); ++i)
            args << QString::fromLocal8Bit((*argv)[i]);
        QProcess p;
        p.setProgram(QString::fromStdString(argv->front()));
        p.setArguments(args);
        if (!utf8) {
            // Not UTF-8: the arguments go through QString; hand sh its command line as bytes.
            ASSERT_EQ(argv->size(), 3u);
            // QString cannot carry bytes that are not UTF-8 without changing them. The command
            // line must therefore spell those bytes in another form, and this check makes sure
            // that nothing is lost in the conversion above.
            ASSERT_TRUE(QUtf8StringView((*argv)[2]).isValidUtf8());
        }
        p.start();
        // This is also false when the program could not be started at all, so a wrong path fails
        // the test at this point and not only at the marker.
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(ReadBytes(dir / "marker"), "ran\n");
    }
}

// Every entry passes the freedesktop validator, whatever the install path holds.
TEST(DesktopEntry, EntriesPassTheValidator)
{
    // The command runs through sh, and a result other than 0 means that the validator was not
    // found. The test is then skipped, not failed.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    TempDir dir;
    const std::pair<const char*, std::string> entries[] = {
        {"plain.desktop", LauncherEntry("/opt/zobu/ZOBU2005")},
        {"odd.desktop", LauncherEntry("/home/it's a $dir/100%/ZOBU2005")},
        {"latin1.desktop", LauncherEntry("/home/caf\xe9 \"100%\"/ZOBU2005")},
        {"zobu2005.directory", SubmenuDirectoryEntry()}};
    // Plain single quotes are enough around the file, since the odd characters are in the entry's
    // text and not in its file name.
    for (const auto& [name, entry] : entries) {
        const fs::path file = dir.path() / name;
        WriteBytes(file, entry);
        const std::string command = "desktop-file-validate '" + file.string() + "' >&2";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry;
    }
}

// Holds a private set of shortcut folders and a favourites list in memory, so the tests touch
// neither the user's desktop nor GNOME's settings. Apply runs CreateShortcuts with the four
// switches given; calling it again in the same test stands for a user changing the switches,
// because folders and favourites carry over.
class ShortcutsTest : public testing::Test {
protected:
    TempDir root;
    ShortcutPlaces places;
    // Starts with an entry that is not the program's own, so that a write which drops other
    // favourites shows up.
    std::vector<std::string> favourites{"org.gnome.Nautilus.desktop"};
    Favourites fav;
    fs::path exe;
    fs::path icon;

    void SetUp() override
    {
        // The list is positional and must follow the order of the members of ShortcutPlaces. The
        // submenu folder lies inside the applications folder. None of these folders is created, so
        // CreateShortcuts has to make the ones it needs.
        places = {root.path() / "data/applications",        root.path() / "data/applications/zobu2005",
                  root.path() / "config/menus/applications-merged", root.path() / "data/desktop-directories",
                  root.path() / "Desktop",                   root.path() / "data/icons/hicolor/48x48/apps"};
        // Both functions work on the fixture's own vector through this, so a test can read the
        // outcome from favourites directly.
        fav.read = [this] { return std::optional(favourites); };
        fav.write = [this](const std::vector<std::string>& ids) { favourites = ids; };
        // The space in the folder name forces quotes around the path in Exec, which the switches
        // test looks for.
        exe = root.path() / "install dir/ZOBU2005";
        icon = root.path() / "Emblem.bmp";
        // A real picture is needed, because the tests expect a readable PNG made from this BMP in
        // the icon folder. Its size matches the 48x48 in that folder's name.
        QImage picture(48, 48, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(QString::fromStdString(icon.string()), "BMP");
    }
    void Apply(bool startMenu, bool programs, bool desktop, bool quickLaunch)
    {
        TSysSetting s;
        s.StartMenu = startMenu;
        s.Programs = programs;
        s.Desktop = desktop;
        s.QuickLaunch = quickLaunch;
        CreateShortcuts(s, exe, icon, places, fav);
    }
    // The menu and desktop launchers have the same file name and differ only in their folder.
    fs::path Menu() const { return places.applications / LauncherId(); }
    fs::path OnDesktop() const { return places.desktop / LauncherId(); }
    fs::path InSubmenu() const { return places.submenu / LauncherId(); }
};

// GNOME's favourites read and written through the real gsettings, with a schema of the same
// name in a temporary folder and the key-file backend: ids with quotes, commas and brackets
// read back as they are, and every other entry is kept.
TEST(GnomeFavourites, ReadAndWrittenInGSettingsOwnFormat)
{
    const QString gsettings = QStandardPaths::findExecutable("gsettings");
    const QString compile = QStandardPaths::findExecutable("glib-compile-schemas");
    if (gsettings.isEmpty() || compile.isEmpty())
        GTEST_SKIP() << "gsettings or glib-compile-schemas is not installed";
    TempDir schemas;
    // The key has type as, an array of strings, with an empty list as its default. gsettings reads
    // compiled schemas only, so the file must go through glib-compile-schemas before the first
    // access.
    WriteBytes(schemas / "org.gnome.shell.gschema.xml",
               "<schemalist><schema id='org.gnome.shell' path='/org/gnome/shell/'>"
               "<key name='favorite-apps' type='as'><default>[]</default></key></schema></schemalist>");
    ASSERT_EQ(QProcess::execute(compile, {QString::fromStdString(schemas.path().string())}), 0);
    // Child processes inherit these variables, so they must be set before the first gsettings
    // call. They stay set until the test removes them, so that later tests in the same process do
    // not run with them.
    setenv("GSETTINGS_SCHEMA_DIR", schemas.path().c_str(), 1);
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    // Waits for gsettings to end, so a read that follows a set or reset sees the new value.
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(gsettings, args);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString();
    };

    const Favourites f = GnomeFavourites();
    // Each id holds a character that means something in the GVariant text or needs an escape
    // there: either quote, a comma with a closing bracket, a backslash, characters outside ASCII,
    // and a tab.
    const std::vector<std::string> odd = {"it's.desktop", "say \"hi\".desktop", "a,b].desktop",
                                          "back\\slash.desktop", "云梯.desktop", "tab\there.desktop"};
    f.write(odd);
    EXPECT_EQ(f.read(), odd);
    // Written by gsettings itself, in both quotings.
    run({"set", "org.gnome.shell", "favorite-apps", "['a.desktop', \"it's.desktop\", 'x\\'y.desktop']"});
    EXPECT_EQ(f.read(), (std::vector<std::string>{"a.desktop", "it's.desktop", "x'y.desktop"}));
    // After a reset the key has its schema default, so the read gives an empty list and not the
    // absent value of a failed read.
    run({"reset", "org.gnome.shell", "favorite-apps"});
    EXPECT_EQ(f.read(), std::vector<std::string>{});
    unsetenv("GSETTINGS_SCHEMA_DIR");
    unsetenv("GSETTINGS_BACKEND");

    // Escaped code points of every UTF-8 length, as the GVariant printer may write them.
    EXPECT_EQ(ParseGVariantStrings("['\\u0041\\u00e9\\u4e91\\U0001f600']"),
              (std::vector<std::string>{"A\xC3\xA9\xE4\xBA\x91\xF0\x9F\x98\x80"}));
    // In order: no text, an open list, a missing comma, a trailing comma, an item that is no
    // string, text after the list, and half of a surrogate pair. Each must give no result at all,
    // not the items read so far.
    for (const char* bad : {"", "['a'", "['a' 'b']", "['a',]", "[1]", "['a'] x", "['\\ud800']"})
        EXPECT_FALSE(ParseGVariantStrings(bad)) << bad;
}

// The first start with the default switches makes three shortcuts and no Start-menu
// one; switching them off removes them; switching on again does not add a second
// favourite.
TEST_F(ShortcutsTest, SwitchesMakeAndRemoveTheirShortcuts)
{
    // The arguments are start menu, programs, desktop and quick launch. Programs makes the
    // launcher in the applications folder, and the start menu switch makes the one in the submenu.
    Apply(false, true, true, true);
    EXPECT_TRUE(fs::exists(Menu()));
    EXPECT_TRUE(fs::exists(OnDesktop()));
    EXPECT_FALSE(fs::exists(InSubmenu()));
    EXPECT_TRUE((fs::status(OnDesktop()).permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_EQ(favourites, (std::vector<std::string>{"org.gnome.Nautilus.desktop", LauncherId()}));
    EXPECT_NE(ReadBytes(Menu()).find("Exec=\"" + exe.string() + "\"\n"), std::string::npos);
    EXPECT_FALSE(QImage(QString::fromStdString((places.icons / "zobu2005.png").string()), "PNG").isNull());

    // Only the start menu switch changes. The quick launch stays on and its id is already in the
    // list, so the list must still have two entries.
    Apply(true, true, true, true);
    EXPECT_TRUE(fs::exists(InSubmenu()));
    EXPECT_NE(ReadBytes(places.mergedMenus / "zobu2005.menu").find(SubmenuLauncherId()), std::string::npos);
    EXPECT_TRUE(fs::exists(places.directories / "zobu2005.directory"));
    EXPECT_EQ(favourites.size(), 2u);

    // The submenu folder itself must go too, not only the launcher in it.
    Apply(false, false, false, false);
    for (const fs::path& gone : {Menu(), OnDesktop(), InSubmenu(), places.mergedMenus / "zobu2005.menu",
                                 places.directories / "zobu2005.directory", places.submenu})
        EXPECT_FALSE(fs::exists(gone)) << gone;
    EXPECT_EQ(favourites, std::vector<std::string>{"org.gnome.Nautilus.desktop"});
}

// The favourite names the launcher of the switches that are on, and keeps its place
// in the list when they change; with neither menu switch on it names a launcher of its
// own, hidden from the menu, that goes when the quick launch goes.
TEST_F(ShortcutsTest, FavouriteNamesALauncherThatExists)
{
    // With two other entries in front, the program's id lands third. It must stay third while the
    // cases below replace one id by another.
    favourites.push_back("org.gnome.Terminal.desktop");
    // The order matters, since each case starts from the state the one before it left. The last
    // one returns to the ordinary launcher after the hidden one was in use, and also shows that
    // the programs launcher is chosen when both menu switches are on.
    const struct {
        bool startMenu, programs;
        std::string id;
        fs::path launcher;
    } cases[] = {
        {false, true, LauncherId(), Menu()},
        {true, false, SubmenuLauncherId(), InSubmenu()},
        {false, false, QuickLaunchLauncherId(), places.applications / QuickLaunchLauncherId()},
        {true, true, LauncherId(), Menu()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Apply(c.startMenu, c.programs, false, true);
        EXPECT_EQ(favourites, (std::vector<std::string>{"org.gnome.Nautilus.desktop", "org.gnome.Terminal.desktop", c.id}));
        EXPECT_TRUE(fs::exists(c.launcher));
        // The hidden launcher exists in the third case only, so the fourth case proves that it is
        // removed once a menu launcher can take its place.
        EXPECT_EQ(fs::exists(places.applications / QuickLaunchLauncherId()), c.id == QuickLaunchLauncherId());
    }
    // The last case above removed the hidden launcher, so it is made again before its text is
    // read.
    Apply(false, false, false, true);
    EXPECT_NE(ReadBytes(places.applications / QuickLaunchLauncherId()).find("NoDisplay=true\n"), std::string::npos);
    Apply(false, false, false, false);
    EXPECT_FALSE(fs::exists(places.applications / QuickLaunchLauncherId()));
    EXPECT_EQ(favourites, (std::vector<std::string>{"org.gnome.Nautilus.desktop", "org.gnome.Terminal.desktop"}));
}

// A launcher with the right name but another content is left alone while its switch
// stays on.
TEST_F(ShortcutsTest, AnExistingLauncherIsLeftAlone)
{
    // SetUp creates no folders, so the desktop folder must be made before a file can be put there.
    fs::create_directories(places.desktop);
    WriteBytes(OnDesktop(), "[Desktop Entry]\nExec=/elsewhere\n");
    Apply(false, true, true, false);
    EXPECT_EQ(ReadBytes(OnDesktop()), "[Desktop Entry]\nExec=/elsewhere\n");
}

// The value of XDG_DESKTOP_DIR has $HOME replaced by the home folder passed in, and an absolute
// path is taken as it is. A missing line or a relative path gives an empty path, which leaves the
// choice to the caller.
TEST(Shortcuts, DesktopFolderComesFromUserDirs)
{
    struct Case {
        const char* text;
        const char* desktop;
    };
    const Case cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/home/u/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"/data/desk\"\n", "/data/desk"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", ""},
        {"XDG_DESKTOP_DIR=\"relative\"\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopDirFromUserDirs(c.text, "/home/u"), fs::path(c.desktop)) << c.text;
}

// The uninstall deletes what the manifest names, the program's run-time files and the
// media copies in Background, and nothing else: not the user's files (whatever their names
// hold), not through a link, not outside the folder. The script (run with sh) deletes the
// executable, gives up on the folder while it holds the user's files, and deletes itself.
TEST(Uninstall, DeletesOnlyItsOwnFilesAndTheScriptFinishes)
{
    // Used both as the folder's name and in a file name. If the script ever let sh evaluate it,
    // touch would leave a file named pwned behind, which the test looks for at the end.
    const std::string odd = "it's a $HOME `dir`\nwith \"quotes\" $(touch pwned)";
    for (const std::string& name : {std::string("plain"), odd}) {
        SCOPED_TRACE(name);
        TempDir root;
        const fs::path install = root.path() / name;
        fs::create_directories(install / "Background");
        fs::create_directories(install / "Help/pictures");
        fs::create_directories(root.path() / "elsewhere");
        const std::vector<std::string> ours = {"ZOBU.FSW", "Help/index.html", "Help/pictures/keys.bmp",
                                               ".mkdata/wubi.stamp", "AdminPassword.txt", kManifestName};
        // The list mixes the program's files with lines that must delete nothing:
        // Linked/victim.txt runs through a link, missing.dat does not exist, and the three lines
        // added as raw text lead out of the folder by .., by an absolute path, and by .. after a
        // real folder.
        WriteBytes(install / kManifestName,
                   ManifestText({"ZOBU.FSW", "Help/index.html", "Help/pictures/keys.bmp", ".mkdata/wubi.stamp",
                                 "AdminPassword.txt", "ZOBU2005", kManifestName, "Linked/victim.txt",
                                 "missing.dat"})
                       + "../outside.txt\n/" + (root.path() / "outside.txt").relative_path().string()
                       + "\nHelp/../../outside.txt\n");
        fs::create_directories(install / ".mkdata");
        // The manifest was written above with its real text; filling it with x like the others
        // would leave nothing to read.
        for (const std::string& file : ours)
            if (file != kManifestName)
                WriteBytes(install / file, "x");
        WriteBytes(install / "ZOBU2005", "exe");
        for (const char* file : {"registry.sqlite", "registry.sqlite-journal", "registry.sqlite.damaged-2026-01-02",
                                 "ZOBU.CFG", "Background/LYZMUSIC1.MID"})
            WriteBytes(install / file, "run");
        WriteBytes(root.path() / "outside.txt", "keep");
        WriteBytes(root.path() / "elsewhere/victim.txt", "keep");
        fs::create_directory_symlink(root.path() / "elsewhere", install / "Linked");
        // Help/mine.html keeps Help from becoming empty, so that folder has to survive while
        // Help/pictures goes.
        const std::vector<std::string> users = {"Notes.txt", odd + ".txt", "Help/mine.html"};
        for (const std::string& file : users)
            WriteBytes(install / file, "mine");

        // Of the three media paths only the first lies in the installation. The second starts in
        // Background but climbs out of it, and the third is outside from the start.
        const InstallRemoval r = DeleteInstallationFiles(
            install, install / "ZOBU2005",
            {install / "Background/LYZMUSIC1.MID", install / "Background/../../outside.txt", root.path() / "outside.txt"});
        EXPECT_TRUE(r.listed);
        // The total is 12. The program file is counted although it is still on disk, because the
        // script deletes it later. The refused lines and the missing file add nothing.
        EXPECT_EQ(r.removed, 6 + 1 + 4 + 1); // ours, the program file, the run-time files, the music copy
        EXPECT_TRUE(r.stayed.empty());
        for (const std::string& file : ours)
            EXPECT_FALSE(fs::exists(install / file)) << file;
        for (const std::string& file : users)
            EXPECT_EQ(ReadBytes(install / file), "mine") << file;
        EXPECT_FALSE(fs::exists(install / "registry.sqlite"));
        EXPECT_FALSE(fs::exists(install / "registry.sqlite.damaged-2026-01-02"));
        // Folders that the deletion leaves empty are removed as well, including the nested one.
        EXPECT_FALSE(fs::exists(install / "Background"));
        EXPECT_FALSE(fs::exists(install / ".mkdata"));
        EXPECT_FALSE(fs::exists(install / "Help/pictures"));
        EXPECT_EQ(ReadBytes(root.path() / "outside.txt"), "keep");
        EXPECT_EQ(ReadBytes(root.path() / "elsewhere/victim.txt"), "keep");
        EXPECT_TRUE(fs::exists(install / "ZOBU2005")); // left to the script
        // What remains is reported by its top-level name, relative to the folder and sorted: Help
        // stands for Help/mine.html, and the link is listed as itself. The executable is not
        // reported, since it is still due to go.
        EXPECT_EQ(r.foreign, (std::vector<fs::path>{"Help", "Linked", "Notes.txt", odd + ".txt"}));

        const fs::path script = WriteSelfDeleteScriptFile(install / "ZOBU2005", {3, 0.01});
        EXPECT_EQ(fs::status(script).permissions(), fs::perms::owner_all);
        // The cd makes the root the working folder, so a command evaluated from the odd name would
        // create its file where the check below looks. The script must end with 0 even though the
        // folder has to stay.
        const std::string command = "cd " + ShQuote(root.path().string()) + " && sh " + ShQuote(script.string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        EXPECT_FALSE(fs::exists(install / "ZOBU2005"));
        EXPECT_FALSE(fs::exists(script));
        for (const std::string& file : users)
            EXPECT_EQ(ReadBytes(install / file), "mine") << file;
        EXPECT_FALSE(fs::exists(root.path() / "pwned"));
        EXPECT_EQ(ReadBytes(root.path() / "elsewhere/victim.txt"), "keep");

        // With the folder empty, the script removes it too.
        fs::remove_all(install / "Help");
        // Removing Linked deletes the link and not its target, so victim.txt can still be checked
        // at the end.
        for (const fs::path& file : {install / "Linked", install / "Notes.txt", install / (odd + ".txt")})
            fs::remove(file);
        // The first script deleted the executable, so it is put back to give the second run the
        // same starting point.
        WriteBytes(install / "ZOBU2005", "exe");
        const fs::path again = WriteSelfDeleteScriptFile(install / "ZOBU2005", {3, 0.01});
        EXPECT_EQ(std::system(("sh " + ShQuote(again.string())).c_str()), 0);
        EXPECT_FALSE(fs::exists(install));
        EXPECT_TRUE(fs::exists(root.path() / "elsewhere/victim.txt"));
    }
}

// Without its manifest the uninstall deletes none of the data files, only the program's
// run-time files, and says so.
TEST(Uninstall, WithoutAManifestTheDataFilesStay)
{
    // The temporary folder itself is the installation, and no manifest is written into it.
    TempDir install;
    WriteBytes(install / "ZOBU.FSW", "x");
    WriteBytes(install / "registry.sqlite", "run");
    const InstallRemoval r = DeleteInstallationFiles(install.path(), install / "ZOBU2005", {});
    EXPECT_FALSE(r.listed);
    EXPECT_TRUE(fs::exists(install / "ZOBU.FSW"));
    EXPECT_FALSE(fs::exists(install / "registry.sqlite"));
    UninstallReport report;
    report.installDir = install.path();
    report.install = r;
    // The text looked for says that the list of installed files, Manifest.txt, was not found.
    EXPECT_NE(UninstallMessage(report).find("没有找到安装文件清单 Manifest.txt"), std::string::npos);
}

} // namespace
