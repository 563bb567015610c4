/*
 * Checks that SetAsideDamagedStore moves a damaged settings database away under a dated name and
 * leaves a missing, empty or sound one untouched. Each case makes a store in a fresh folder,
 * remembers its bytes and compares them after the call. Damage here means unreadable content as
 * well as a readable database whose schema is not exactly the registry's. The time is passed in,
 * so the dated names can be predicted.
 */
#include "platform/core/StoreRecovery.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "platform/core/Registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <functional>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// Noon of 15 December 2026, local time.
std::chrono::system_clock::time_point Noon()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = 12;
    // Years count from 1900 and months from 0, so 11 is December. A negative tm_isdst leaves it to
    // mktime to find out whether summer time applies.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

void MakeSoundStore(const fs::path& file)
{
    // The registry object is destroyed on return, before a caller reads the file or changes it.
    Registry reg(file);
    reg.OpenKey("A", true);
    reg.WriteString("v", "1");
}

// A sound store with one more schema object put in by another program.
std::function<void(const fs::path&)> StoreWith(const char* sql)
{
    // The lambda keeps the pointer and not a copy of the text, so sql must outlive it; the string
    // literals passed below do.
    return [sql](const fs::path& file) {
        MakeSoundStore(file);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
}

} // namespace

TEST(StoreRecovery, OnlyADamagedStoreIsMovedAsideWithItsJournal)
{
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make; // nullptr: no store
        bool damaged;
    } cases[] = {
        {"missing", nullptr, false},
        {"empty file", [](const fs::path& f) { WriteBytes(f, ""); }, false},
        {"sound store", MakeSoundStore, false},
        {"not a database", [](const fs::path& f) { WriteBytes(f, std::string(4096, 'x')); }, true},
        {"damaged pages", [](const fs::path& f) {
             MakeSoundStore(f);
             std::string bytes = ReadBytes(f);
             // The first 100 bytes are SQLite's file header. Keeping them means the file still
             // looks like a database, and the damage lies in the pages. Byte 100, for example,
             // becomes 700 modulo 256, which is 188.
             for (std::size_t i = 100; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 7);
             WriteBytes(f, bytes);
         }, true},
        {"trigger", StoreWith("CREATE TRIGGER keep AFTER INSERT ON reg_values BEGIN"
                              " UPDATE reg_values SET data = 'x' WHERE name = 'PassWord'; END"), true},
        {"view", StoreWith("CREATE VIEW v AS SELECT * FROM reg_values"), true},
        {"another table", StoreWith("CREATE TABLE notes(t TEXT)"), true},
        {"another index", StoreWith("CREATE INDEX by_type ON reg_values(type)"), true},
        {"another database", [](const fs::path& f) {
             // This leaves a valid SQLite file without the registry's tables, so the schema alone
             // must give it away.
             StoreWith("DROP TABLE reg_values; DROP TABLE reg_keys; CREATE TABLE t(a)")(f);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path store = dir / "registry.sqlite";
        if (c.make)
            c.make(store);
        const std::string before = ReadBytes(store);
        // A leftover journal has to move along with its store: if it stayed, SQLite could take it
        // for the journal of the fresh store made under the old name.
        if (c.damaged)
            WriteBytes(dir / "registry.sqlite-journal", "journal");
        const auto aside = SetAsideDamagedStore(store, Noon());
        // Stops here on a mismatch, because the lines below dereference the result.
        ASSERT_EQ(aside.has_value(), c.damaged);
        if (!c.damaged) {
            EXPECT_EQ(ReadBytes(store), before);
            continue;
        }
        EXPECT_EQ(*aside, dir / "registry.sqlite.damaged-2026-12-15");
        EXPECT_EQ(ReadBytes(*aside), before);
        // The journal's suffix follows the new store name, so the two still belong together.
        EXPECT_EQ(ReadBytes(dir / "registry.sqlite.damaged-2026-12-15-journal"), "journal");
        EXPECT_FALSE(fs::exists(store));
        EXPECT_FALSE(fs::exists(dir / "registry.sqlite-journal"));
        // A fresh store takes its place.
        MakeSoundStore(store);
        EXPECT_FALSE(SetAsideDamagedStore(store, Noon()));
    }
}

TEST(StoreRecovery, ASecondDamageOnTheSameDayKeepsTheFirst)
{
    TempDir dir;
    const fs::path store = dir / "registry.sqlite";
    WriteBytes(store, std::string(2048, 'a'));
    ASSERT_TRUE(SetAsideDamagedStore(store, Noon()));
    WriteBytes(store, std::string(2048, 'b'));
    // The dated name is already taken by the first store, so the second gets "-2" appended.
    EXPECT_EQ(SetAsideDamagedStore(store, Noon()), dir / "registry.sqlite.damaged-2026-12-15-2");
    // The 'a' bytes show that the first store was not overwritten.
    EXPECT_EQ(ReadBytes(dir / "registry.sqlite.damaged-2026-12-15"), std::string(2048, 'a'));
}
