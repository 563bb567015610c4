/*
 * These tests check how the program's settings are kept in a registry stored in an SQLite file.
 * InitSettings fills in what is missing, LoadSettings and SaveSettings move a whole TSysSetting
 * out of and into the store, DeleteSettings clears it except for the password, and RecoverSettings
 * replaces a store that is lost or refused. Most tests start with InitSettings on a fresh
 * temporary store, then change single values through Registry behind the settings code's back and
 * look at what a load makes of them. The rest cover password hashing and the registry itself.
 */
#include "admin/core/PasswordHash.h"
#include "admin/core/SysSetting.h"
#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"
#include "common/KillWhileWriting.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>

using namespace zobu;

namespace {

// Gives each test its own store and a fixed default password. The members depend on each other in
// the order declared: store is built from dir, and place from store.
class SettingsTest : public testing::Test {
protected:
    TempDir dir;
    std::filesystem::path store = dir / "registry.sqlite";
    SettingsPlace place{store, [] { return std::string("60291847"); }};

    // Opens the settings key directly, without the settings functions. It does not create the key
    // and ignores the result, so InitSettings must have run before; otherwise no key is open and
    // reads throw.
    std::unique_ptr<Registry> OpenSettingsKey()
    {
        auto reg = std::make_unique<Registry>(store);
        reg->OpenKey(kSettingsKey, false);
        return reg;
    }
};

} // namespace

// The counts are two times, nine switches, the input method name and the password hash. Times are
// stored as numbers and switches as text, and the start menu is the only switch that begins off.
// The last password check makes sure that the plain password is not part of the stored text.
TEST_F(SettingsTest, FirstStartCreatesThirteenDefaults)
{
    InitSettings(place);
    const TSysSetting s = LoadSettings(store);
    EXPECT_EQ(s.LxTime, 3600);
    EXPECT_EQ(s.TestTime, 300);
    EXPECT_TRUE(s.LxBackMusic && s.LxKeyMusic && s.TestMusicKey && s.AutoHelp && s.EnglishHelp && s.Desktop
                && s.QuickLaunch && s.Programs);
    EXPECT_FALSE(s.StartMenu);
    EXPECT_EQ(s.MyImeName, Utf8ToCp936("松风五笔"));
    EXPECT_TRUE(PasswordMatches("60291847", s.PassWord));
    EXPECT_FALSE(PasswordMatches("60291848", s.PassWord));
    EXPECT_EQ(s.PassWord.find("60291847"), std::string::npos);

    auto reg = OpenSettingsKey();
    for (const char* name : {"LxTime", "TestTime", "LxBackMusic", "LxKeyMusic", "TestMusicKey", "AutoHelp",
                             "EnglishHelp", "Desktop", "Quick Launch", "StartMenu", "Programs", "MyImeName",
                             "PassWord"})
        EXPECT_TRUE(reg->ValueExists(name)) << name;
    EXPECT_EQ(reg->ValueType("LxTime"), RegType::Dword);
    EXPECT_EQ(reg->ValueType("Quick Launch"), RegType::Sz);
}

// A second start fills in only what is missing, so changed times and switches stay. The two
// regional values are the exception: they are written anew at every start, whatever the user had.
TEST_F(SettingsTest, ExistingValuesSurviveAndRegionalValuesAreRewritten)
{
    InitSettings(place);
    {
        auto reg = OpenSettingsKey();
        reg->WriteDword("LxTime", 600);
        reg->WriteString("LxBackMusic", "0");
        reg->SetRoot(RegRoot::CurrentUser);
        reg->OpenKey("Control Panel\\International", false);
        reg->WriteString("Locale", "00000409");
        reg->OpenKey("Control Panel\\International\\geo", false);
        reg->WriteString("nation", "244");
    }
    // Comparing the hash text itself shows that the second start did not hash again, since a new
    // salt would give a different text for the same password.
    const std::string hash = LoadSettings(store).PassWord;
    InitSettings(place);
    const TSysSetting s = LoadSettings(store);
    EXPECT_EQ(s.LxTime, 600);
    EXPECT_FALSE(s.LxBackMusic);
    EXPECT_EQ(s.PassWord, hash);

    Registry reg(store, RegRoot::CurrentUser);
    // The key is opened in lower case on purpose, because key names ignore case.
    ASSERT_TRUE(reg.OpenKey("control panel\\international", false));
    EXPECT_EQ(reg.ReadString("Locale"), "00000804");
    ASSERT_TRUE(reg.OpenKey("Control Panel\\International\\geo", false));
    EXPECT_EQ(reg.ReadString("nation"), "45");
}

TEST_F(SettingsTest, SwitchTextsAndFallbacks)
{
    struct Case { const char* data; bool expected; };
    // A switch is off only when its text reads as the number zero, with leading spaces allowed.
    // Other numbers are on, and so is text that is no number, such as yes, 0x or an empty string.
    const Case cases[] = {{"2", true}, {"0", false}, {"1", true}, {"-1", true}, {"yes", true}, {"", true},
                          {" 0", false}, {"0x", true}};
    InitSettings(place);
    for (const auto& c : cases) {
        // The temporary registry is closed at the end of this statement, before the load opens the
        // same file.
        OpenSettingsKey()->WriteString("AutoHelp", c.data);
        EXPECT_EQ(LoadSettings(store).AutoHelp, c.expected) << '"' << c.data << '"';
    }
    {
        auto reg = OpenSettingsKey();
        reg->DeleteValue("StartMenu");
        reg->DeleteValue("MyImeName");
    }
    const TSysSetting s = LoadSettings(store);
    // The fallbacks for missing values are not the first-start defaults: the start menu reads as
    // on, although a first start writes it as off, and the input method has another name.
    EXPECT_TRUE(s.StartMenu);
    EXPECT_EQ(s.MyImeName, Utf8ToCp936("全拼输入法"));
}

// A time reads as -1 when there is no settings key at all, and as -2 when the key exists but the
// value is missing or too large for 4 bytes.
TEST_F(SettingsTest, MissingKeyOrValueGivesMinusOneOrMinusTwo)
{
    const TSysSetting none = LoadSettings(store);
    EXPECT_EQ(none.LxTime, -1);
    EXPECT_EQ(none.TestTime, -1);
    EXPECT_EQ(none.PassWord, "");

    InitSettings(place);
    {
        auto reg = OpenSettingsKey();
        reg->DeleteValue("LxTime");
        reg->WriteRaw("TestTime", RegType::Qword, std::string(8, '\1')); // does not fit in 4 bytes
    }
    const TSysSetting s = LoadSettings(store);
    EXPECT_EQ(s.LxTime, -2);
    EXPECT_EQ(s.TestTime, -2);
}

TEST_F(SettingsTest, TextValueStoredAsNumberFails)
{
    InitSettings(place);
    OpenSettingsKey()->WriteDword("MyImeName", 7);
    EXPECT_THROW(LoadSettings(store), RegistryError);
    // The second call is made only to read the message; a load that does not throw has already
    // failed the check above.
    try {
        LoadSettings(store);
    } catch (const RegistryError& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid data type"), std::string::npos);
    }
}

TEST_F(SettingsTest, SaveOfAnUnchangedRecordWritesTheSameValues)
{
    InitSettings(place);
    TSysSetting s = LoadSettings(store);
    SaveSettings(store, s);
    EXPECT_EQ(LoadSettings(store), s);
    // The record holds the hash and not the password, so a save must store it as it is. Hashing it
    // once more would lock out the old password.
    EXPECT_TRUE(PasswordMatches("60291847", LoadSettings(store).PassWord));

    s.LxTime = 1200;
    s.StartMenu = true;
    s.MyImeName = Utf8ToCp936("五笔拼音");
    SaveSettings(store, s);
    EXPECT_EQ(LoadSettings(store), s);
}

// Because the hash survives the deletion, the next start finds a password and does not write the
// installation's default over it, while the missing time goes back from 99 to 3600.
TEST_F(SettingsTest, DeleteKeepsThePasswordAndTheNextStartRestoresDefaults)
{
    InitSettings(place);
    TSysSetting s = LoadSettings(store);
    s.PassWord = HashPassword("abc");
    s.LxTime = 99;
    SaveSettings(store, s);

    DeleteSettings(store);
    {
        auto reg = OpenSettingsKey();
        EXPECT_TRUE(reg->ValueExists("PassWord"));
        EXPECT_FALSE(reg->ValueExists("LxTime"));
        EXPECT_FALSE(reg->ValueExists("MyImeName"));
    }
    InitSettings(place);
    const TSysSetting after = LoadSettings(store);
    EXPECT_EQ(after.LxTime, 3600);
    EXPECT_TRUE(PasswordMatches("abc", after.PassWord));
    EXPECT_FALSE(PasswordMatches("60291847", after.PassWord));
}

// Empty, unhashed, shortened and overlong texts must all count as no match and must not throw.
TEST(PasswordHash, MalformedStoredTextsMatchNothing)
{
    const std::string h = HashPassword("pw");
    EXPECT_NE(HashPassword("pw"), h); // fresh salt every time
    for (const std::string& stored : {std::string(), std::string("pw"), h.substr(0, h.size() - 3),
                                      std::string(500, 'x')})
        EXPECT_FALSE(PasswordMatches("pw", stored)) << stored;
    EXPECT_FALSE(PasswordMatches("PW", h));
}

TEST(PasswordHash, DefaultPasswordComesFromTheInstallation)
{
    TempDir dir;
    EXPECT_THROW(DefaultAdminPassword(dir.path()), FileError);
    // The line ending is not part of the password. The temporary stream is closed at the end of
    // the statement, so the text is on disk before it is read.
    std::ofstream(dir / kAdminPasswordFile) << "60291847\r\n";
    EXPECT_EQ(DefaultAdminPassword(dir.path()), "60291847");
}

TEST(Registry, KeysAndTypedValues)
{
    TempDir dir;
    Registry reg(dir / "r.sqlite");
    EXPECT_FALSE(reg.OpenKey("A\\B", false));
    EXPECT_THROW(reg.ReadString("x"), RegistryError); // no key open
    // Leading and trailing backslashes are ignored, and the missing parent A is created along with
    // B.
    ASSERT_TRUE(reg.OpenKey("\\A\\B\\", true));
    EXPECT_TRUE(reg.KeyExists("a")); // parents exist, case does not matter
    reg.WriteDword("n", -5);
    EXPECT_EQ(reg.QueryDword("n"), -5);
    reg.WriteString("s", "ab");
    EXPECT_EQ(reg.QueryDword("s"), 0x6261); // "ab\0" fits in 4 bytes; the type is not checked
    reg.WriteString("s", "abcd");
    // With its closing zero the text takes 5 bytes and no longer fits, so there is no value.
    EXPECT_EQ(reg.QueryDword("s"), std::nullopt);
    EXPECT_THROW(reg.ReadString("n"), RegistryError);
    EXPECT_TRUE(reg.DeleteValue("n"));
    EXPECT_FALSE(reg.DeleteValue("n"));
    // The other hive is separate.
    reg.SetRoot(RegRoot::CurrentUser);
    EXPECT_FALSE(reg.KeyExists("A\\B"));
}

TEST_F(SettingsTest, SaveKilledAtAnyMomentKeepsTheOldOrTheNewSettings)
{
    InitSettings(place);
    TSysSetting a = LoadSettings(store);
    TSysSetting b = a;
    b.LxTime = 900;
    b.TestTime = 120;
    // All three switches are on by default, so this turns them off, and a and b differ in enough
    // fields for a half-written mix to match neither.
    b.LxBackMusic = b.AutoHelp = b.Programs = !a.LxBackMusic;
    b.MyImeName = Utf8ToCp936("五笔拼音");
    SaveSettings(store, a);
    // Even rounds write b and odd rounds write a, so the stored record keeps changing and every
    // save has something to replace.
    const int caught = test::KillWhileWriting([&](unsigned i) { SaveSettings(store, i % 2 ? a : b); }, [&] {
        const TSysSetting now = LoadSettings(store);
        EXPECT_TRUE(now == a || now == b) << "LxTime " << now.LxTime << ", TestTime " << now.TestTime;
    }, {.rounds = 30, .maxDelay = std::chrono::milliseconds(300)});
    EXPECT_GT(caught, 0);
}

TEST_F(SettingsTest, DamagedStoreIsRefusedNotHalfUsed)
{
    // Pages after the schema overwritten: a damaged index would still take writes
    // that do not read back.
    InitSettings(place);
    std::string bytes;
    {
        std::ifstream in(store, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GE(bytes.size(), 2u * 4096);
    // The first 4096 bytes, with the SQLite header, stay intact, so the file still looks like a
    // database and the damage has to be found further in. The size check above ensures that there
    // is something to overwrite.
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_THROW(LoadSettings(store), RegistryError);
    EXPECT_THROW(SaveSettings(store, TSysSetting{}), RegistryError);
}

// A store lost, spoilt or planted with a trigger while the program runs: recovering it
// keeps the password hash the program read, and no save writes an empty password.
TEST_F(SettingsTest, RecoveringAStoreKeepsTheHeldPasswordAndSavesNeverBlankIt)
{
    const std::string teacher = HashPassword("t1234");
    // Fires on each insert of the password row and replaces its data, so a store with this trigger
    // would not keep the hash that a save writes.
    const char* planted = "CREATE TRIGGER keep AFTER INSERT ON reg_values WHEN new.name = 'PassWord' BEGIN"
                          " UPDATE reg_values SET data = 'planted' WHERE name = 'PassWord'; END";
    // movedAside tells whether a file is left to put away. A deleted store leaves none, so
    // recovery returns no value in that case.
    const struct {
        const char* name;
        std::function<void()> spoil;
        bool movedAside;
    } cases[] = {
        {"deleted", [&] { std::filesystem::remove(store); }, false},
        {"not a database", [&] { std::ofstream(store, std::ios::trunc) << std::string(4096, 'x'); }, true},
        {"trigger", [&] {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, planted, nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the whole folder, so that files left by the case before cannot affect this one.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        InitSettings(place);
        TSysSetting held = LoadSettings(store);
        held.PassWord = teacher;
        SaveSettings(store, held);

        c.spoil();
        if (c.movedAside) { // refused as it is: nothing is read from it or written into it
            EXPECT_THROW(LoadSettings(store), RegistryError);
            EXPECT_THROW(SaveSettings(store, held), RegistryError);
        }
        // Recovery is given the held hash and puts it into the new store in place of the
        // installation's default.
        EXPECT_EQ(RecoverSettings(place, teacher).has_value(), c.movedAside);
        TSysSetting now = LoadSettings(store);
        EXPECT_EQ(now.PassWord, teacher);
        EXPECT_FALSE(now.StartMenu); // the defaults of a start
        // Saving a record with an empty password must leave the stored hash untouched.
        now.PassWord.clear();
        SaveSettings(store, now);
        EXPECT_EQ(LoadSettings(store).PassWord, teacher);
    }
    // Holding none, a lost store gets the installation's default, as at a first start.
    std::filesystem::remove(store);
    EXPECT_FALSE(RecoverSettings(place));
    EXPECT_TRUE(PasswordMatches("60291847", LoadSettings(store).PassWord));
}
