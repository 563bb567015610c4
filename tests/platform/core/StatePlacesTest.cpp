/*
 * Checks where settings, personal texts and shipped data are looked for, depending on how the
 * program is installed. ResolveStatePlaces turns a program folder, an environment and a write
 * probe into a StatePlaces, whose folders the later lookups use. Each test builds its own layout
 * under a temporary root and passes the environment in as plain values, so the home folder of
 * whoever runs the tests stays out of it. Personal folders have to be made with MakeStateFolders
 * before texts are written into them.
 */
#include "platform/core/Errors.h"
#include "platform/core/StatePlaces.h"
#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// These stand in for the real permission check, so the outcome does not depend on the rights of
// the user running the tests.
bool Writable(const fs::path&) { return true; }
bool ReadOnly(const fs::path&) { return false; }

// A program folder in an installed layout (prefix/bin beside prefix/share/zobu2005) or alone.
struct Layout {
    TempDir root;
    fs::path bin = root / "usr/bin";
    fs::path share = root / "usr/share/zobu2005";
    // Home comes first and the system folder last, with the XDG values between them empty. Neither
    // folder is created here, so the paths are known before anything exists at them.
    PlaceEnvironment env{(root / "home").string(), "", "", (root / "etc").string()};

    explicit Layout(bool installed)
    {
        fs::create_directories(bin);
        if (installed) {
            fs::create_directories(share);
            WriteBytes(share / "Manifest.txt", "ZOBU.FSW\n");
        }
    }
};

} // namespace

TEST(StatePlacesTest, WhereEachPieceOfStateLives)
{
    struct Case {
        const char* name;
        bool installed;
        bool (*writable)(const fs::path&);
        bool shared;
    };
    const Case cases[] = {
        {"own writable folder", false, Writable, false},
        {"read-only folder", false, ReadOnly, true},
        {"installed layout, not writable", true, ReadOnly, true},
        // root may write /usr, yet the package's data stays unwritten
        {"installed layout, writable", true, Writable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l(c.installed);
        // With a writable folder of its own, all state stays in bin. An installed layout takes its
        // data from share and is shared even when the probe says writable.
        const StatePlaces p = ResolveStatePlaces(l.bin, l.env, c.writable);
        EXPECT_EQ(p.shared, c.shared);
        EXPECT_EQ(p.packaged, c.installed);
        EXPECT_EQ(p.dataDir, c.installed ? l.share : l.bin);
        if (c.shared) {
            EXPECT_EQ(p.configDir, l.root / "home/.config/zobu2005");
            EXPECT_EQ(p.stateDir, l.root / "home/.local/share/zobu2005");
            EXPECT_EQ(p.systemDir, l.root / "etc");
            EXPECT_EQ(p.SettingsStore(), l.root / "home/.config/zobu2005/registry.sqlite");
        } else {
            EXPECT_EQ(p.configDir, l.bin);
            EXPECT_EQ(p.stateDir, l.bin);
            // The environment does name a system folder, but a program that keeps its state beside
            // itself does not use it.
            EXPECT_TRUE(p.systemDir.empty());
            EXPECT_EQ(p.SettingsStore(), l.bin / "registry.sqlite");
        }
    }
}

TEST(StatePlacesTest, XdgVariablesAndMissingHome)
{
    Layout l(true);
    l.env.xdgConfigHome = (l.root / "cfg").string();
    l.env.xdgDataHome = "relative/data"; // ignored, as the XDG rules say
    StatePlaces p = ResolveStatePlaces(l.bin, l.env, ReadOnly);
    EXPECT_EQ(p.configDir, l.root / "cfg/zobu2005");
    EXPECT_EQ(p.stateDir, l.root / "home/.local/share/zobu2005");

    // The configuration folder is still given by xdgConfigHome, but the data folder now has
    // neither a home nor an absolute XDG path, so resolving must fail and name the variable that
    // would help.
    l.env.home.clear();
    try {
        ResolveStatePlaces(l.bin, l.env, ReadOnly);
        FAIL() << "no place for the login's state";
    } catch (const ZobuError& e) {
        EXPECT_NE(std::string(e.what()).find("XDG_DATA_HOME"), std::string::npos) << e.what();
    }
    // An empty system folder in the environment means the default one.
    l.env.systemDir.clear();
    l.env.home = (l.root / "home").string();
    EXPECT_EQ(ResolveStatePlaces(l.bin, l.env, ReadOnly).systemDir, DefaultSystemDir());
}

TEST(StatePlacesTest, ReadsTheLoginsTextBeforeTheShippedOneAndTheMachinesTestTextFirst)
{
    Layout l(true);
    StatePlaces p = ResolveStatePlaces(l.bin, l.env, ReadOnly);
    MakeStateFolders(p);
    // The layout holds no Lesson.Dat, so the shipped path is the fallback even when no file is
    // there.
    EXPECT_EQ(p.TextFile("Lesson.Dat"), l.share / "Lesson.Dat");
    EXPECT_EQ(p.TestText(), l.share / "Test.Dat");
    // The system folder has a path but does not exist yet, and a layer counts only once its folder
    // does.
    EXPECT_FALSE(p.HasSystemLayer());

    WriteBytes(p.stateDir / "Lesson.Dat", "own");
    WriteBytes(p.stateDir / "Test.Dat", "own");
    EXPECT_EQ(p.TextFile("Lesson.Dat"), p.stateDir / "Lesson.Dat");
    EXPECT_EQ(p.TestText(), p.stateDir / "Test.Dat");

    fs::create_directories(p.systemDir);
    EXPECT_TRUE(p.HasSystemLayer());
    // An empty system folder hides nothing; the login's text gives way only when the machine has a
    // Test.Dat of its own.
    EXPECT_EQ(p.TestText(), p.stateDir / "Test.Dat");
    WriteBytes(p.systemDir / "Test.Dat", "machine");
    EXPECT_EQ(p.TestText(), p.systemDir / "Test.Dat");
    // Replacing: the login's folder, the machine's for an administrator, never past the machine's.
    EXPECT_EQ(ReplacedTextFolder(p, "Lesson.Dat", false), p.stateDir);
    EXPECT_EQ(ReplacedTextFolder(p, "Lesson.Dat", true), p.stateDir);
    EXPECT_EQ(ReplacedTextFolder(p, "Test.Dat", true), p.systemDir);
    // A copy in the login's folder would stay hidden behind the machine's text, so there is no
    // folder to offer.
    EXPECT_EQ(ReplacedTextFolder(p, "Test.Dat", false), std::nullopt);
    fs::remove(p.systemDir / "Test.Dat");
    // With the machine's text gone, the login's copy is the one read again and may be replaced.
    EXPECT_EQ(ReplacedTextFolder(p, "Test.Dat", false), p.stateDir);

    // A folder of that name is no text.
    fs::remove(p.stateDir / "Lesson.Dat");
    fs::create_directory(p.stateDir / "Lesson.Dat");
    EXPECT_EQ(p.TextFile("Lesson.Dat"), l.share / "Lesson.Dat");
}

TEST(StatePlacesTest, MakesTheLoginsFoldersOrSaysWhyNot)
{
    Layout l(true);
    StatePlaces p = ResolveStatePlaces(l.bin, l.env, ReadOnly);
    MakeStateFolders(p);
    EXPECT_TRUE(fs::is_directory(p.configDir));
    EXPECT_TRUE(fs::is_directory(p.stateDir));

    // A file where the data folder should be.
    fs::remove_all(p.stateDir);
    // A plain file at this path keeps a directory of the same name from being created.
    WriteBytes(p.stateDir, "x");
    try {
        MakeStateFolders(p);
        FAIL() << "a file is in the way";
    } catch (const ZobuError& e) {
        EXPECT_NE(std::string(e.what()).find("不能创建保存个人设置的文件夹"), std::string::npos) << e.what();
    }
}
