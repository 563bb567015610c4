/*
 * Writes practices and page tallies into an SQLite record in a temporary folder, then opens the
 * file again to see what survived. The usual path is BeginPractice for an id, WritePage with that
 * id, the end of a scope to close the record, and a second ProgressRecord whose readers are
 * checked. Raw SQL run between the two openings puts in older tables, rows out of range or foreign
 * schema that the class itself would not write. Other tests cover what opening does with a file it
 * cannot use, with a symbolic link, and where the default file lies.
 */
#include "progress/core/ProgressRecord.h"

#include "common/FileBytes.h"
#include "common/TempDir.h"
#include "common/TreeSnapshot.h"
#include "progress/core/SqlStatement.h"
#include "progress/core/RecordFile.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// Local time on a day of December 2026. Fixed dates let a start be compared exactly after it has
// gone to disk and back.
QDateTime At(int day, int hour)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0));
}

// Wrong is derived, so typed 4 and right 3 give wrong 1. Start, kind and group stay at their
// defaults here: they are set by BeginPractice, and the tests rely on WritePage not overwriting
// them.
PracticeRecord Figures(std::int64_t id, int seconds, int typed, int right, double speed, double accuracy)
{
    PracticeRecord r;
    r.id = id;
    r.seconds = seconds;
    r.typed = typed;
    r.right = right;
    r.wrong = typed - right;
    r.speed = speed;
    r.accuracy = accuracy;
    return r;
}

// Opens a connection of its own and creates the file if there is none, which is how the older and
// foreign databases are built from nothing. Call it while no ProgressRecord has the file open, as
// the tests here do. A failed ASSERT leaves only this helper, not the test that called it.
void RunSql(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST(ProgressRecord, PagesAddUpAndReadBackAfterReopening)
{
    TempDir dir;
    // The test does not make the folder "sub", so opening the record has to create it.
    const fs::path file = dir / "sub/progress.sqlite";
    std::int64_t english = 0;
    {
        ProgressRecord record(file);
        EXPECT_FALSE(record.MovedAside());
        english = record.BeginPractice(2, PracticeGroup::English, At(1, 9));
        PageTally page;
        page.Key('a', true, 200);
        page.Key('a', false, 400);
        page.Key(',', true, 300);
        record.WritePage(Figures(english, 30, 3, 2, 4.0, 66.67), page);
        // A tally holds only what is new since the last write. Without the clearing, the first
        // page's keys would be added to the sums a second time.
        page.Clear();
        EXPECT_TRUE(page.Empty());
        page.Key('a', true, 600);
        // The figures are totals of the practice so far and replace the earlier ones, while the
        // tally is added: typed goes from 3 to 4, and the page brings just the one new key.
        record.WritePage(Figures(english, 60, 4, 3, 3.0, 75.0), page);

        const std::int64_t chinese = record.BeginPractice(6, PracticeGroup::Chinese, At(10, 9));
        PageTally chars;
        chars.Character(QStringLiteral("我"), false);
        chars.Character(QStringLiteral("我"), false);
        chars.Character(QStringLiteral("们"), false);
        chars.Character(QStringLiteral("的"), true);
        chars.RootAnswer("3101", false);
        chars.RootAnswer("3101", true);
        chars.RootAnswer("1101", true);
        record.WritePage(Figures(chinese, 120, 10, 7, 3.5, 70.0), chars);
    }
    ProgressRecord record(file);
    const auto all = record.Practices();
    ASSERT_EQ(all.size(), 2u);
    const PracticeRecord& e = all[0];
    EXPECT_EQ(e.id, english);
    EXPECT_EQ(e.started, At(1, 9));
    EXPECT_EQ(e.kind, 2);
    EXPECT_EQ(e.group, PracticeGroup::English);
    EXPECT_EQ(e.seconds, 60); // the last page's figures stand
    EXPECT_EQ(e.typed, 4);
    EXPECT_EQ(e.right, 3);
    EXPECT_EQ(e.wrong, 1);
    EXPECT_DOUBLE_EQ(e.speed, 3.0);
    EXPECT_DOUBLE_EQ(e.accuracy, 75.0);
    EXPECT_EQ(all[1].group, PracticeGroup::Chinese);

    // Day 5 lies between the two starts, day 1 and day 10, so only the Chinese practice is left.
    const auto since = record.Practices(At(5, 0));
    ASSERT_EQ(since.size(), 1u);
    EXPECT_EQ(since[0].kind, 6);

    // Keys come in order of character code, ',' (44) before 'a' (97). The mean spans both pages:
    // (200 + 400 + 600) / 3 = 400 ms.
    const auto keys = record.Keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, ',');
    EXPECT_EQ(keys[1].key, 'a');
    EXPECT_EQ(keys[1].typed, 3);
    EXPECT_EQ(keys[1].wrong, 1);
    EXPECT_DOUBLE_EQ(keys[1].meanMs, 400.0);

    // Ordered by code, so "1101" is first and "3101", with one right and one wrong answer, is
    // second.
    const auto roots = record.Roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1].rootCode, "3101");
    EXPECT_EQ(roots[1].right, 1);
    EXPECT_EQ(roots[1].wrong, 1);

    const auto chars = record.Characters(); // worst first, right-only characters left out
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].character, QStringLiteral("我"));
    EXPECT_EQ(chars[0].wrong, 2);
    EXPECT_EQ(chars[1].character, QStringLiteral("们"));
}

// The record as the first released version wrote it, with one practice and one key.
constexpr const char* kVersion1Record =
    "CREATE TABLE practices( id INTEGER PRIMARY KEY, started_ms INTEGER NOT NULL, kind INTEGER NOT NULL,"
    " grp INTEGER NOT NULL, seconds INTEGER NOT NULL DEFAULT 0, typed INTEGER NOT NULL DEFAULT 0,"
    " right_count INTEGER NOT NULL DEFAULT 0, wrong_count INTEGER NOT NULL DEFAULT 0,"
    " speed REAL NOT NULL DEFAULT 0, accuracy REAL NOT NULL DEFAULT 0);"
    "CREATE INDEX practices_by_start ON practices(started_ms);"
    "CREATE TABLE key_sums(key INTEGER PRIMARY KEY, typed INTEGER NOT NULL, wrong INTEGER NOT NULL,"
    " total_ms INTEGER NOT NULL);"
    "CREATE TABLE root_sums(root_code TEXT PRIMARY KEY, right_count INTEGER NOT NULL,"
    " wrong_count INTEGER NOT NULL);"
    "CREATE TABLE char_sums(character TEXT PRIMARY KEY, right_count INTEGER NOT NULL,"
    " wrong_count INTEGER NOT NULL);"
    "PRAGMA user_version = 1;"
    "INSERT INTO practices VALUES(1, 1000, 2, 1, 60, 100, 90, 10, 100.0, 90.0);"
    "INSERT INTO key_sums VALUES(97, 10, 1, 3000);";

// Opening a version 1 file must add what the newer figures need without losing the old rows. The
// test then writes the newer kinds of data into the upgraded file and reads them back after
// another opening.
TEST(ProgressRecord, AnOlderRecordIsBroughtUpToDateKeepingWhatItHolds)
{
    TempDir dir;
    const fs::path file = dir / "progress.sqlite";
    RunSql(file, kVersion1Record);
    {
        ProgressRecord record(file);
        EXPECT_FALSE(record.MovedAside());
        const auto old = record.Practices();
        ASSERT_EQ(old.size(), 1u);
        EXPECT_EQ(old[0].typed, 100);
        // The version 1 table has no column for keys, so its practice must read as not counted
        // rather than as one done with zero keys.
        EXPECT_FALSE(old[0].keysCounted);
        ASSERT_EQ(record.Keys().size(), 1u);
        PracticeRecord figures = Figures(record.BeginPractice(6, PracticeGroup::Chinese, At(3, 3)), 60, 4, 4, 4, 100);
        figures.keysUsed = 14;
        figures.fewestKeys = 9;
        figures.corrections = 2;
        figures.keysCounted = true;
        PageTally page;
        // The two entries for 经济 are summed: 8 + 5 = 13 keys used against 4 + 4 = 8 at the fewest,
        // 5 to spare. 中 has 2 - 2 = 0 to spare and so sorts after it.
        page.CharacterKeys(QStringLiteral("经济"), 8, 4);
        page.CharacterKeys(QStringLiteral("经济"), 5, 4);
        page.CharacterKeys(QStringLiteral("中"), 2, 2);
        page.Review({QStringLiteral("我"), 0, 10, 1});
        page.Review({QStringLiteral("我"), 1, 20, 1}); // the last answer of the page stands
        record.WritePage(figures, page);
        record.SetLessonState("open-keys", 9);
    }
    // Rows put in past the class, such as one with -3 keys. The readers have to skip them and
    // still return the sound rows beside them.
    RunSql(file, "INSERT INTO char_keys VALUES('', 1, 1, 1), ('坏', 1, -3, 1);"
                 "INSERT INTO char_reviews VALUES('错', 9, 0, 0);");
    ProgressRecord record(file);
    EXPECT_FALSE(record.MovedAside());
    const auto all = record.Practices();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].keysUsed, 14);
    EXPECT_EQ(all[1].fewestKeys, 9);
    EXPECT_EQ(all[1].corrections, 2);
    EXPECT_TRUE(all[1].keysCounted);
    const auto charKeys = record.CharKeys(); // most keys to spare first; rows out of range left out
    ASSERT_EQ(charKeys.size(), 2u);
    EXPECT_EQ(charKeys[0].item, QStringLiteral("经济"));
    EXPECT_EQ(charKeys[0].typed, 2);
    EXPECT_EQ(charKeys[0].keysUsed, 13);
    EXPECT_EQ(charKeys[0].fewestKeys, 8);
    const auto reviews = record.CharReviews();
    ASSERT_EQ(reviews.size(), 1u);
    EXPECT_EQ(reviews[0].step, 1);
    EXPECT_EQ(reviews[0].dueMs, 20);
    EXPECT_EQ(record.LessonState("open-keys"), 9);
    // A name that was not set gives no value, which a caller can tell from a stored 0.
    EXPECT_EQ(record.LessonState("other"), std::nullopt);
}

// No practice 42 was begun. The page's key must not stay behind in the sums when the write fails,
// so figures and tally have to succeed or fail together.
TEST(ProgressRecord, WritingToAPracticeThatIsNotThereFailsAndChangesNothing)
{
    TempDir dir;
    ProgressRecord record(dir / "progress.sqlite");
    PageTally page;
    page.Key('a', false, 10);
    EXPECT_THROW(record.WritePage(Figures(42, 1, 1, 0, 0, 0), page), std::runtime_error);
    EXPECT_TRUE(record.Keys().empty());
}

TEST(ProgressRecord, RowsOutsideTheirRangesAreLeftOut)
{
    TempDir dir;
    const fs::path file = dir / "progress.sqlite";
    {
        ProgressRecord record(file);
        record.BeginPractice(1, PracticeGroup::English, At(1, 9));
    }
    // The practices fail by group 9 and by typed -5. Key 7 is a control character, and key 97 has
    // more wrong (2) than typed (1), which leaves 98, 'b'. "12x4" is not all digits, 太长了 is too
    // long for one entry, and 我 has a negative count. One good row per table shows that a bad
    // neighbour does not spoil the whole reading.
    RunSql(file, "INSERT INTO practices(started_ms, kind, grp) VALUES(0, 1, 9);"
                 "INSERT INTO practices(started_ms, kind, grp, typed) VALUES(0, 1, 1, -5);"
                 "INSERT INTO key_sums VALUES(7, 1, 0, 0), (97, 1, 2, 0), (98, 2, 1, 10);"
                 "INSERT INTO root_sums VALUES('12x4', 1, 1), ('1201', 0, 3);"
                 "INSERT INTO char_sums VALUES('', 0, 1), ('太长了', 0, 1), ('我', 0, -1), ('你', 0, 2);");
    ProgressRecord record(file);
    EXPECT_EQ(record.Practices().size(), 1u);
    ASSERT_EQ(record.Keys().size(), 1u);
    EXPECT_EQ(record.Keys()[0].key, 'b');
    ASSERT_EQ(record.Roots().size(), 1u);
    EXPECT_EQ(record.Roots()[0].rootCode, "1201");
    ASSERT_EQ(record.Characters().size(), 1u);
    EXPECT_EQ(record.Characters()[0].character, QStringLiteral("你"));
}

// Each case makes a file, opens it as a record, writes one practice and opens it again. The flag
// tells whether the first opening must set the file aside; an empty file counts as a new record,
// not as a damaged one.
TEST(ProgressRecord, AFileThatIsNoUsableRecordIsMovedAsideAndAFreshOneStarted)
{
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool movedAside;
    } cases[] = {
        {"empty file", [](const fs::path& f) { WriteBytes(f, ""); }, false},
        {"sound record", [](const fs::path& f) { ProgressRecord r(f); }, false},
        {"not a database", [](const fs::path& f) { WriteBytes(f, std::string(8192, 'x')); }, true},
        {"damaged pages", [](const fs::path& f) {
             {
                 ProgressRecord r(f);
                 PageTally t;
                 for (char c = 'a'; c <= 'z'; ++c)
                     t.Key(c, true, 1);
                 r.WritePage(Figures(r.BeginPractice(1, PracticeGroup::English, At(1, 1)), 1, 1, 1, 1, 1), t);
             }
             std::string bytes = ReadBytes(f);
             // The first 100 bytes are SQLite's file header. Leaving them whole keeps the file
             // recognisable as a database, so the damage has to be found in the pages behind it.
             for (std::size_t i = 100; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 7);
             WriteBytes(f, bytes);
         }, true},
        {"another program's database", [](const fs::path& f) { RunSql(f, "CREATE TABLE t(x)"); }, true},
        {"unknown schema version", [](const fs::path& f) {
             { ProgressRecord r(f); }
             RunSql(f, "PRAGMA user_version = 7");
         }, true},
        {"an older version with a trigger", [](const fs::path& f) {
             // Version 1 alone would be upgraded. The trigger makes the difference: it would
             // delete every practice as soon as one is inserted.
             RunSql(f, kVersion1Record);
             RunSql(f, "CREATE TRIGGER t AFTER INSERT ON practices BEGIN DELETE FROM practices; END");
         }, true},
        {"tables not the record's", [](const fs::path& f) {
             // The version number is a known one, so only a look at the tables themselves can tell
             // that this is not a record.
             RunSql(f, "CREATE TABLE practices(x); PRAGMA user_version = 1");
         }, true},
        {"a trigger beside the tables", [](const fs::path& f) {
             { ProgressRecord r(f); }
             RunSql(f, "CREATE TRIGGER t AFTER INSERT ON practices BEGIN DELETE FROM practices; END");
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "progress.sqlite";
        c.make(file);
        // Read before the opening, to prove below that the file set aside keeps its bytes
        // unchanged.
        const std::string before = ReadBytes(file);
        std::optional<fs::path> aside;
        {
            ProgressRecord record(file);
            aside = record.MovedAside();
            ASSERT_EQ(aside.has_value(), c.movedAside);
            const auto id = record.BeginPractice(3, PracticeGroup::English, At(2, 2));
            record.WritePage(Figures(id, 5, 5, 5, 60, 100), PageTally());
        }
        // The old file stays in the same folder under a new name. rfind from position 0 tests for
        // a prefix, so whatever follows "damaged-" is left open.
        if (aside) {
            EXPECT_EQ(aside->parent_path(), dir.path());
            EXPECT_EQ(aside->filename().string().rfind("progress.sqlite.damaged-", 0), 0u) << *aside;
            EXPECT_EQ(ReadBytes(*aside), before);
        }
        // The fresh record must itself pass the checks on opening; otherwise it would be set aside
        // in turn and the practice just written would be lost.
        ProgressRecord again(file);
        EXPECT_FALSE(again.MovedAside());
        EXPECT_EQ(again.Practices().size(), 1u); // only the practice written after opening
    }
}

// A plain file stands where the folder should be, so the folder cannot be made. The constructor
// has to throw instead of yielding a record that stores nothing.
TEST(ProgressRecord, NoRecordWhereNoneCanBeMade)
{
    TempDir dir;
    WriteBytes(dir / "plain", "a file, not a folder");
    EXPECT_THROW(ProgressRecord(dir / "plain/progress.sqlite"), std::runtime_error);
}

// A link planted as the record or one of its journals is refused; the file it leads to stays.
TEST(ProgressRecord, APlantedLinkIsRefusedAndNothingOutsideChanges)
{
    // In the two journal cases the record itself does not exist yet; only the name SQLite would
    // use beside it is taken by the link.
    for (const char* linked : {"progress.sqlite", "progress.sqlite-wal", "progress.sqlite-shm"}) {
        SCOPED_TRACE(linked);
        TempDir dir;
        fs::create_directories(dir / "outside");
        fs::create_directories(dir / "zobu2005");
        RunSql(dir / "outside/other.sqlite", "CREATE TABLE mine(x); INSERT INTO mine VALUES (1)");
        const fs::path file = dir / "zobu2005/progress.sqlite";
        fs::create_symlink(dir / "outside/other.sqlite", dir / "zobu2005" / linked);
        const auto before = TreeSnapshot(dir / "outside");
        try {
            ProgressRecord record(file);
            record.BeginPractice(1, PracticeGroup::English, At(1, 9));
            ADD_FAILURE() << "the link was followed";
        } catch (const RecordError& e) {
            // The message must name the symbolic link, so a refusal for some other reason does not
            // pass.
            EXPECT_NE(std::string(e.what()).find("符号链接"), std::string::npos) << e.what();
        }
        EXPECT_EQ(TreeSnapshot(dir / "outside"), before);
    }
}

// XDG_DATA_HOME counts only when it is an absolute path. Unset or relative, it gives way to
// .local/share under the home folder.
TEST(ProgressRecord, DefaultFileFollowsTheDataHome)
{
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/li", "/data/zobu2005/progress.sqlite"},
        {nullptr, "/home/li", "/home/li/.local/share/zobu2005/progress.sqlite"},
        {"relative/dir", "/home/li", "/home/li/.local/share/zobu2005/progress.sqlite"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordFileIn(c.xdg, c.home), fs::path(c.expected)) << (c.xdg ? c.xdg : "unset");
}
