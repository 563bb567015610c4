/*
 * Checks the machine-wide settings layer at three levels: the parser on text alone, the reader and
 * writer on a folder, and the merge with a login's own store. The parser reports a refused line as
 * an entry in the problems list and goes on, so the tests compare counts next to the values taken.
 * The merge test is one sequence in which a stage starts from the files the stage before left, so
 * its steps cannot be reordered.
 */
#include "admin/core/LayeredSettings.h"
#include "admin/core/PasswordHash.h"
#include "admin/core/SystemLayer.h"
#include "common/FileBytes.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

using namespace zobu;
namespace fs = std::filesystem;

TEST(SystemLayerTest, ParsesItsLinesAndReportsTheOthers)
{
    const std::string hash = HashPassword("lab2005");
    struct Case {
        const char* name;
        std::string text;
        std::optional<int32_t> lx, test;
        bool password;
        // Counts refused lines. A refused line does not spoil the rest: in the case with two
        // problems, TestTime=300 is still taken.
        size_t problems;
    };
    // The limits are inclusive: 60 and 7200 are taken, 59 and 7201 refused. The nul case passes
    // its length of 12 because the text would otherwise end at the zero byte, and its literal is
    // split because "\000" would be read as a single character.
    const Case cases[] = {
        {"empty", "", {}, {}, false, 0},
        {"comments and blanks", "# note\n\n   \n", {}, {}, false, 0},
        {"all three, CRLF and blanks", " LxTime = 1800\r\nTestTime=600\r\nPassWord=" + hash + "\r\n", 1800, 600, true, 0},
        {"limits", "LxTime=60\nTestTime=7200\n", 60, 7200, false, 0},
        {"out of range and not numbers", "LxTime=59\nTestTime=7201\nLxTime=ten\nTestTime=\n", {}, {}, false, 4},
        {"later line wins", "LxTime=600\nLxTime=1200\n", 1200, {}, false, 0},
        {"no equals, unknown name", "LxTime\nColour=red\nTestTime=300", {}, 300, false, 2},
        {"clear password refused", "PassWord=60291847\n", {}, {}, false, 1},
        {"hash with a space refused", "PassWord=$argon2id$ x\n", {}, {}, false, 1},
        {"nul bytes", std::string("LxTime=6\0" "00\n", 12), {}, {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SystemLayer l = ParseSystemLayer(c.text);
        EXPECT_EQ(l.LxTime, c.lx);
        EXPECT_EQ(l.TestTime, c.test);
        EXPECT_EQ(l.PassWord.has_value(), c.password);
        EXPECT_EQ(l.problems.size(), c.problems);
    }
}

TEST(SystemLayerTest, ThePackagedFileSetsNothing)
{
    // Reads the file from the source tree, so an edit there that sets a value fails here.
    EXPECT_EQ(ReadSystemLayer(std::filesystem::path(ZOBU_SOURCE_DIR) / "packaging"), SystemLayer{});
}

TEST(SystemLayerTest, WritesWhatItReadsBackAndRefusesWhatIsNoFile)
{
    TempDir dir;
    // A folder without the file reads as the default layer.
    EXPECT_EQ(ReadSystemLayer(dir.path()), SystemLayer{});

    SystemLayer l;
    l.LxTime = 2400;
    l.PassWord = HashPassword("x");
    WriteSystemLayer(dir.path(), l);
    EXPECT_EQ(ReadSystemLayer(dir.path()), l);

    fs::remove(dir / kSystemLayerFile);
    // The device never reaches an end of file, so a reader that simply read to the end would not
    // return.
    fs::create_symlink("/dev/zero", dir / kSystemLayerFile);
    const SystemLayer device = ReadSystemLayer(dir.path());
    EXPECT_FALSE(device.LxTime);
    ASSERT_EQ(device.problems.size(), 1u);

    EXPECT_THROW(WriteSystemLayer(dir / "missing", l), std::exception);
}

// A shared installation with a machine-wide layer: the layer's times and password win over
// the login's store, and deleting the store does not bring back the default password.
TEST(SystemLayerTest, TheLayerHoldsTheTimesAndThePasswordOfEveryLogin)
{
    TempDir root;
    fs::create_directories(root / "data");
    WriteBytes(root / "data/AdminPassword.txt", "60291847\n");
    StatePlaces p;
    p.dataDir = root / "data";
    p.stateDir = root / "state";
    p.configDir = root / "config";
    // Not created yet: whether this folder exists is what separates the first two stages below.
    p.systemDir = root / "etc";
    p.shared = true;
    MakeStateFolders(p);

    InitSettings(LoginSettingsPlace(p));
    TSysSetting own = LoadSettings(p.SettingsStore());
    // 900 and 120 differ from the layer's 1200 and from the 3600 after recovery, so a later check
    // shows where a time came from.
    own.LxTime = 900;
    own.TestTime = 120;
    own.PassWord = HashPassword("mine");
    SaveSettings(p.SettingsStore(), own);

    // No layer: the login's store as it is.
    EXPECT_EQ(LoadLayeredSettings(p), own);
    EXPECT_FALSE(HeldByLayer(p).password);

    // A layer without values: the login's times, the installation's default password.
    fs::create_directories(p.systemDir);
    // The store still holds the login's own hash; the existence of the folder alone stops it from
    // counting.
    TSysSetting s = LoadLayeredSettings(p);
    EXPECT_EQ(s.LxTime, 900);
    EXPECT_TRUE(PasswordMatches("60291847", s.PassWord));
    EXPECT_FALSE(PasswordMatches("mine", s.PassWord));

    SystemLayer layer;
    // LxTime stays unset, so the merge is checked value by value.
    layer.TestTime = 1200;
    layer.PassWord = HashPassword("lab2005");
    WriteSystemLayer(p.systemDir, layer);
    s = LoadLayeredSettings(p);
    EXPECT_EQ(s.LxTime, 900);
    EXPECT_EQ(s.TestTime, 1200);
    EXPECT_TRUE(PasswordMatches("lab2005", s.PassWord));
    const LayerHolds holds = HeldByLayer(p);
    EXPECT_FALSE(holds.lxTime);
    EXPECT_TRUE(holds.testTime);
    EXPECT_TRUE(holds.password);

    // The login deletes its store: the machine's password stays.
    fs::remove(p.SettingsStore());
    RecoverSettings(LoginSettingsPlace(p));
    s = LoadLayeredSettings(p);
    EXPECT_TRUE(PasswordMatches("lab2005", s.PassWord));
    EXPECT_EQ(s.TestTime, 1200);
    // Neither the layer nor the deleted store supplies this time any more, so the 900 gives way to
    // 3600.
    EXPECT_EQ(s.LxTime, 3600);
}
