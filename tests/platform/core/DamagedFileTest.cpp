/*
 * Checks how a damaged database file is set aside together with its journals, and how time stamps
 * are turned into text. The first test fills a folder with a file, two journals and some names
 * already taken, moves the file with a fixed stamp "S", and checks both the old and the new names.
 * The second builds a local time by hand and formats it in two ways.
 */
#include "platform/core/DamagedFile.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p, const char* text = "x")
{
    std::ofstream(p) << text;
}

// Each of the settings store's and the learner record's journals, and an earlier file
// set aside under either, moves the damaged file on to the next free name.
TEST(DamagedFile, MovesTheFileAndItsJournalsToTheFirstFreeName)
{
    struct Case {
        const char* what;
        std::vector<const char*> taken; // beside the file before the move
        const char* expected;
    };
    // A name counts as free only if neither it nor a journal name built on it exists. In the last
    // case "-S" is taken by a file and "-S-2" by its "-shm" alone, so the move ends at "-S-3".
    const Case cases[] = {
        {"free", {}, "db.damaged-S"},
        {"file taken", {"db.damaged-S"}, "db.damaged-S-2"},
        {"rollback journal taken", {"db.damaged-S-journal"}, "db.damaged-S-2"},
        {"write-ahead log taken", {"db.damaged-S-wal"}, "db.damaged-S-2"},
        {"two taken", {"db.damaged-S", "db.damaged-S-2-shm"}, "db.damaged-S-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Touch(dir / "db", "data");
        Touch(dir / "db-wal", "wal");
        Touch(dir / "db-journal", "journal");
        for (const char* name : c.taken)
            Touch(dir / name);
        std::error_code ec;
        const auto aside = MoveDamagedAside(dir / "db", "S", ec);
        ASSERT_TRUE(aside.has_value()) << ec.message();
        EXPECT_EQ(aside->filename(), c.expected);
        EXPECT_FALSE(fs::exists(dir / "db"));
        EXPECT_FALSE(fs::exists(dir / "db-wal"));
        EXPECT_FALSE(fs::exists(dir / "db-journal"));
        // "data" is four bytes and the files planted as taken hold one, so the size shows that the
        // right file was moved.
        EXPECT_EQ(fs::file_size(*aside), 4u);
        // += appends to the file name itself, whereas / would look for an entry below it.
        EXPECT_TRUE(fs::exists(fs::path(*aside) += "-wal"));
        EXPECT_TRUE(fs::exists(fs::path(*aside) += "-journal"));
    }

    TempDir dir;
    std::error_code ec;
    EXPECT_FALSE(MoveDamagedAside(dir / "missing", "S", ec).has_value());
    EXPECT_TRUE(ec);
}

TEST(DamagedFile, StampsInLocalTime)
{
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 5;
    t.tm_min = 6;
    t.tm_sec = 7;
    // A negative value lets mktime work out whether summer time applies on that date; a fixed 0 or
    // 1 could shift the hour.
    t.tm_isdst = -1;
    const auto now = std::chrono::system_clock::from_time_t(std::mktime(&t));
    EXPECT_EQ(LocalTimeText(now, "%Y-%m-%d"), "2026-03-04");
    EXPECT_EQ(LocalTimeText(now, "%Y%m%d-%H%M%S"), "20260304-050607");
}

} // namespace
