/*
 * Keeps the learner's record in an SQLite file: practices, running sums per key, root, character
 * and item, review schedules and named lesson values. The constructor opens the file, checks it
 * and brings its schema up to date; a damaged one is moved aside and a new one begun. A page is
 * written in one transaction, its practice row overwritten with the latest totals and its tally
 * added to the sums. The readers check each row's values before narrowing them and skip rows that
 * fail, so one bad row does not cost the learner the rest.
 */
#include "progress/core/ProgressRecord.h"

#include "progress/core/RecordFile.h"
#include "progress/core/SqlStatement.h"
#include "platform/core/Errors.h"
#include "platform/core/OwnFolder.h"

#include <sqlite3.h>

#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace zobu {

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 2;

// The first version's tables. A new record is made as version 1 and brought up to the
// current version the same way an old one is, so both end with the same schema text.
constexpr const char* kCreateVersion1 =
    "CREATE TABLE practices("
    " id INTEGER PRIMARY KEY,"
    " started_ms INTEGER NOT NULL,"
    " kind INTEGER NOT NULL,"
    " grp INTEGER NOT NULL,"
    " seconds INTEGER NOT NULL DEFAULT 0,"
    " typed INTEGER NOT NULL DEFAULT 0,"
    " right_count INTEGER NOT NULL DEFAULT 0,"
    " wrong_count INTEGER NOT NULL DEFAULT 0,"
    " speed REAL NOT NULL DEFAULT 0,"
    " accuracy REAL NOT NULL DEFAULT 0);"
    "CREATE INDEX practices_by_start ON practices(started_ms);"
    "CREATE TABLE key_sums(key INTEGER PRIMARY KEY, typed INTEGER NOT NULL, wrong INTEGER NOT NULL,"
    " total_ms INTEGER NOT NULL);"
    "CREATE TABLE root_sums(root_code TEXT PRIMARY KEY, right_count INTEGER NOT NULL,"
    " wrong_count INTEGER NOT NULL);"
    "CREATE TABLE char_sums(character TEXT PRIMARY KEY, right_count INTEGER NOT NULL,"
    " wrong_count INTEGER NOT NULL);"
    "PRAGMA user_version = 1;";

// Version 2: keys used against the fewest keys per practice and per character or word,
// the schedule of "薄弱汉字" and the state of "智能练习".
constexpr const char* kUpgradeTo2 =
    "ALTER TABLE practices ADD COLUMN keys_used INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE practices ADD COLUMN fewest_keys INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE practices ADD COLUMN corrections INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE practices ADD COLUMN keys_counted INTEGER NOT NULL DEFAULT 0;"
    "CREATE TABLE char_keys(item TEXT PRIMARY KEY, typed INTEGER NOT NULL, keys_used INTEGER NOT NULL,"
    " fewest_keys INTEGER NOT NULL);"
    "CREATE TABLE char_reviews(item TEXT PRIMARY KEY, step INTEGER NOT NULL, due_ms INTEGER NOT NULL,"
    " misses INTEGER NOT NULL);"
    "CREATE TABLE lesson_state(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "PRAGMA user_version = 2;";

// Each version's upgrade from the one before; kUpgrades[v - 1] leads from v to v + 1.
constexpr const char* kUpgrades[] = {kUpgradeTo2};
// With version 2 there is one upgrade step. Raising kSchemaVersion without adding its step to
// kUpgrades stops the build here.
static_assert(std::size(kUpgrades) == kSchemaVersion - 1);

// ForEachPractice reads these columns by position, so a column added or moved here must be matched
// there. The id settles the order of practices that started in the same millisecond.
constexpr const char* kSelectPractices =
    "SELECT id, started_ms, kind, grp, seconds, typed, right_count, wrong_count, speed, accuracy,"
    " keys_used, fewest_keys, corrections, keys_counted FROM practices WHERE started_ms >= ?1 ORDER BY started_ms, id";
constexpr const char* kFirstPractice = 
    "SELECT started_ms FROM practices WHERE started_ms >= ?1 ORDER BY started_ms LIMIT 1";
constexpr const char* kSelectKeys = "SELECT key, typed, wrong, total_ms FROM key_sums ORDER BY key";
constexpr const char* kSelectRoots = "SELECT root_code, right_count, wrong_count FROM root_sums ORDER BY root_code";
constexpr const char* kSelectCharacters =
    "SELECT character, right_count, wrong_count FROM char_sums WHERE wrong_count > 0"
    " ORDER BY wrong_count DESC, character";
constexpr const char* kInsertPractice = "INSERT INTO practices(started_ms, kind, grp) VALUES(?1, ?2, ?3)";
// The figures are set, not added: each call passes the practice's totals so far. The id is ?1
// although it stands last in the text.
constexpr const char* kUpdatePractice =
    "UPDATE practices SET seconds = ?2, typed = ?3, right_count = ?4, wrong_count = ?5, speed = ?6,"
    " accuracy = ?7, keys_used = ?8, fewest_keys = ?9, corrections = ?10, keys_counted = ?11 WHERE id = ?1";
// In the update a bare column name is the stored value and excluded is the row that was to be
// inserted: 10 typed in the store and 3 in the page give 13.
constexpr const char* kAddKey =
    "INSERT INTO key_sums(key, typed, wrong, total_ms) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE SET"
    " typed = typed + excluded.typed, wrong = wrong + excluded.wrong, total_ms = total_ms + excluded.total_ms";
constexpr const char* kAddRoot =
    "INSERT INTO root_sums(root_code, right_count, wrong_count) VALUES(?1, ?2, ?3) ON CONFLICT(root_code)"
    " DO UPDATE SET right_count = right_count + excluded.right_count,"
    " wrong_count = wrong_count + excluded.wrong_count";
constexpr const char* kAddCharacter =
    "INSERT INTO char_sums(character, right_count, wrong_count) VALUES(?1, ?2, ?3) ON CONFLICT(character)"
    " DO UPDATE SET right_count = right_count + excluded.right_count,"
    " wrong_count = wrong_count + excluded.wrong_count";

constexpr const char* kAddCharKeys =
    "INSERT INTO char_keys(item, typed, keys_used, fewest_keys) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(item)"
    " DO UPDATE SET typed = typed + excluded.typed, keys_used = keys_used + excluded.keys_used,"
    " fewest_keys = fewest_keys + excluded.fewest_keys";
// Items with the most keys beyond the fewest come first: 30 used against 20 (10 too many) stands
// before 50 against 45 (5 too many).
constexpr const char* kSelectCharKeys =
    "SELECT item, typed, keys_used, fewest_keys FROM char_keys ORDER BY keys_used - fewest_keys DESC, item";
// Unlike the sums, a review overwrites the stored row, because step, due time and misses describe
// the present state.
constexpr const char* kPutReview =
    "INSERT INTO char_reviews(item, step, due_ms, misses) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(item)"
    " DO UPDATE SET step = excluded.step, due_ms = excluded.due_ms, misses = excluded.misses";
constexpr const char* kSelectReviews = "SELECT item, step, due_ms, misses FROM char_reviews ORDER BY item";
constexpr const char* kSelectState = "SELECT value FROM lesson_state WHERE name = ?1";
constexpr const char* kPutState =
    "INSERT INTO lesson_state(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value";

// SQLite gives 0 for a database that never set its user_version, so 0 stands for a new file or one
// made by another program; HasTables tells the two apart.
int UserVersion(sqlite3* db)
{
    SqlStatement st(db, "PRAGMA user_version");
    return st.Next() ? static_cast<int>(st.ColumnInt(0)) : 0;
}

// sqlite_schema lists indexes, views and triggers too, so a file holding any of these does not
// pass as empty.
bool HasTables(sqlite3* db)
{
    SqlStatement st(db, "SELECT count(*) FROM sqlite_schema");
    return st.Next() && st.ColumnInt(0) > 0;
}

// Every object of the schema with its SQL text, in name order.
std::string SchemaText(sqlite3* db)
{
    // Sorting by name makes the text independent of the order of creation. The indexes SQLite
    // makes itself for the TEXT primary keys have no SQL, which ifnull turns into an empty string.
    SqlStatement st(db, "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_schema ORDER BY name");
    std::string text;
    while (st.Next())
        text += st.ColumnText(0) + '|' + st.ColumnText(1) + '|' + st.ColumnText(2) + '|' + st.ColumnText(3) + '\n';
    return text;
}

// Makes the schema of the given version in an empty database.
void CreateSchema(sqlite3* db, int version)
{
    ExecSql(db, kCreateVersion1);
    // For version 2 the loop runs once, with kUpgrades[0]; for version 1 it does not run at all.
    for (int v = 1; v < version; ++v)
        ExecSql(db, kUpgrades[v - 1]);
}

// The schema of each version this program knows, made in memory once.
const std::string& OwnSchemaText(int version)
{
    // The texts come from CreateSchema itself, so a change to the statements above changes what is
    // expected of a file as well. If making them throws, the static stays uninitialised and the
    // next call tries again.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        for (int version = 1; version <= kSchemaVersion; ++version) {
            sqlite3* db = nullptr;
            sqlite3_open(":memory:", &db);
            try {
                CreateSchema(db, version);
                made.push_back(SchemaText(db));
            } catch (...) {
                sqlite3_close(db);
                throw;
            }
            sqlite3_close(db);
        }
        return made;
    }();
    // Version 1 is at index 0. The callers pass versions from 1 to kSchemaVersion; at() throws for
    // others.
    return texts.at(static_cast<std::size_t>(version - 1));
}

// A file SQLite reads but that is not this record (another program's database, a
// schema of another version) counts as damaged: it is moved aside, not written into.
[[noreturn]] void ThrowForeign(const std::string& why)
{
    throw RecordError("learner's record: " + why, SQLITE_NOTADB);
}

// Takes an opened database to a state fit for use, or throws. The order matters: integrity first,
// then creation or upgrade, then the comparison of the schema, and the journal mode last.
void CheckAndPrepare(sqlite3* db)
{
    {
        // The argument 1 ends the check at the first problem found. A sound database answers with
        // the single row "ok".
        SqlStatement check(db, "PRAGMA integrity_check(1)");
        if (!check.Next() || check.ColumnText(0) != "ok")
            throw RecordError("learner's record: failed its integrity check", SQLITE_CORRUPT);
    }
    if (UserVersion(db) != kSchemaVersion) {
        SqlTransaction tx(db);
        // The version is read again inside the transaction, since another process may have created
        // or upgraded the record after the test above. If it is now current, neither branch runs
        // and nothing is made twice.
        const int version = UserVersion(db);
        if (version == 0) {
            if (HasTables(db))
                ThrowForeign("the file holds another database");
            CreateSchema(db, kSchemaVersion);
        } else if (version > 0 && version < kSchemaVersion) {
            // An older record is brought up to date only when it is exactly that version's.
            if (SchemaText(db) != OwnSchemaText(version))
                ThrowForeign("its tables are not the record's");
            // A record of version v starts at kUpgrades[v - 1], so version 1 runs kUpgrades[0] and
            // ends at 2. Each step sets user_version itself, within this same transaction.
            for (int v = version; v < kSchemaVersion; ++v)
                ExecSql(db, kUpgrades[v - 1]);
        }
        tx.Commit();
    }
    // Versions above kSchemaVersion and negative ones match neither branch above and arrive here
    // with their file unchanged.
    if (const int version = UserVersion(db); version != kSchemaVersion)
        ThrowForeign("unknown schema version " + std::to_string(version));
    // Exactly the record's tables and index: a trigger or view a damaged file brings
    // along would run with every write.
    if (SchemaText(db) != OwnSchemaText(kSchemaVersion))
        ThrowForeign("its tables are not the record's");
    SqlStatement wal(db, "PRAGMA journal_mode = WAL");
    if (!wal.Next() || wal.ColumnText(0) != "wal")
        throw RecordError("learner's record: cannot use a write-ahead log", SQLITE_CANTOPEN);
    // In WAL mode a commit is safe from a killed process without a flush per page.
    ExecSql(db, "PRAGMA synchronous = NORMAL");
}

// Gives back an open, checked connection that the caller must close. When it throws, the
// connection is already closed.
sqlite3* OpenChecked(const fs::path& file)
{
    // The record is written into its own file: a link in its place (or in a journal's) is
    // refused, not followed.
    fs::path ownFile;
    try {
        ownFile = StorePathWithoutLinks(file);
    } catch (const FileError& e) {
        throw RecordError(e.what(), SQLITE_CANTOPEN);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ownFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr)
        != SQLITE_OK) {
        // The error is built before sqlite3_close because its message and code are read from the
        // connection. db is null when SQLite had no memory for it. The mask reduces an extended
        // code to its primary one: 526 & 0xFF is 14, SQLITE_CANTOPEN.
        RecordError error("cannot open the learner's record " + file.string() + ": "
                              + (db ? sqlite3_errmsg(db) : "out of memory"),
                          db ? sqlite3_errcode(db) & 0xFF : SQLITE_NOMEM);
        sqlite3_close(db);
        throw error;
    }
    // The raw handle has no owner yet, so any exception from here on has to close it before going
    // further.
    try {
        // SQLite may open a write-protected file for reading although writing was asked for.
        // Testing it here reports that at once, not at the learner's first finished page.
        if (sqlite3_db_readonly(db, "main") != 0)
            throw RecordError("the learner's record " + file.string() + " is read-only", SQLITE_READONLY);
        // Another connection may hold a lock; SQLite retries for up to 5 seconds before it reports
        // busy. It is set before CheckAndPrepare, whose transaction may already have to wait.
        sqlite3_busy_timeout(db, 5000);
        // A damaged file is read with SQLite's checks for hostile databases on.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        ExecSql(db, "PRAGMA cell_size_check = ON");
        CheckAndPrepare(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

// Counts read back must be plain non-negative ints; a row outside that is skipped.
bool IsCount(std::int64_t v)
{
    // SQLite integers have 64 bits while the figures are int, so this test has to come before each
    // static_cast<int> of a count.
    return v >= 0 && v <= INT_MAX;
}

bool IsRootCode(const std::string& code)
{
    return code.size() == 4 && code.find_first_not_of("0123456789") == std::string::npos;
}

// UTF-8 as it stands: a leading U+FEFF is a character here, not a byte-order mark.
QString Utf8Text(const std::string& text)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

fs::path ProgressRecord::DefaultFile()
{
    return RecordFileIn(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// Opens the record at file, creating its folder when needed. A constructor that throws runs no
// destructor, but OpenChecked leaves no connection open in that case.
ProgressRecord::ProgressRecord(fs::path file) : file_(std::move(file))
{
    if (file_.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file_.parent_path(), ec);
        if (ec)
            throw RecordError("cannot create the folder of the learner's record " + file_.parent_path().string()
                                  + ": " + ec.message(),
                              SQLITE_CANTOPEN);
    }
    try {
        db_ = OpenChecked(file_);
    } catch (const RecordError& e) {
        // Errors that do not mean damage go to the caller with the file left in its place; moving
        // it aside for those would hide a good record from the learner.
        if (!e.Damaged())
            throw;
        movedAside_ = MoveRecordAside(file_, std::chrono::system_clock::now());
        // The damaged file is out of the way, so this makes a new record under the same name. A
        // second failure is not caught and goes to the caller.
        db_ = OpenChecked(file_);
    }
}

ProgressRecord::~ProgressRecord()
{
    sqlite3_close(db_);
}

// Inserts a practice whose figures stand at their defaults of 0 and returns its id. The id column
// is an INTEGER PRIMARY KEY, which SQLite uses as the rowid, so the last inserted rowid is that
// id.
std::int64_t ProgressRecord::BeginPractice(int kind, PracticeGroup group, const QDateTime& started)
{
    SqlStatement st(db_, kInsertPractice);
    st.Int(1, started.toMSecsSinceEpoch()).Int(2, kind).Int(3, static_cast<int>(group)).Run();
    return sqlite3_last_insert_rowid(db_);
}

// Writes a further page of a practice that already has its row, named by figures.id. The figures
// replace the earlier totals but the tally is added, so a tally handed over twice is counted
// twice.
void ProgressRecord::WritePage(const PracticeRecord& figures, const PageTally& tally)
{
    SqlTransaction tx(db_);
    WriteFigures(figures, tally);
    tx.Commit();
}

// Puts the new practice and its first page into one transaction, so a failure before the commit
// leaves no practice without figures. figures is a copy because the id is known only after the
// insert; the caller needs the returned id for WritePage.
std::int64_t ProgressRecord::WriteFirstPage(int kind, PracticeGroup group, const QDateTime& started,
                                            PracticeRecord figures, const PageTally& tally)
{
    SqlTransaction tx(db_);
    figures.id = BeginPractice(kind, group, started);
    WriteFigures(figures, tally);
    tx.Commit();
    return figures.id;
}

// Opens no transaction of its own: both callers hold one, which keeps the practice row and the
// sums in step.
void ProgressRecord::WriteFigures(const PracticeRecord& figures, const PageTally& tally)
{
    SqlStatement practice(db_, kUpdatePractice);
    practice.Int(1, figures.id).Int(2, figures.seconds).Int(3, figures.typed).Int(4, figures.right);
    practice.Int(5, figures.wrong).Real(6, figures.speed).Real(7, figures.accuracy).Int(8, figures.keysUsed);
    practice.Int(9, figures.fewestKeys).Int(10, figures.corrections).Int(11, figures.keysCounted ? 1 : 0).Run();
    // SQLite counts a matched row as changed even when its values stay the same, so 0 means that
    // no practice has this id. The test stands before the tally, whose sums would otherwise belong
    // to no practice.
    if (sqlite3_changes(db_) != 1)
        throw RecordError("learner's record: no practice " + std::to_string(figures.id), SQLITE_NOTFOUND);
    SqlStatement key(db_, kAddKey);
    // The cast keeps the stored key non-negative where char is signed: byte 0xE9 is stored as 233,
    // not -23.
    for (const auto& [k, sum] : tally.keys)
        key.Int(1, static_cast<unsigned char>(k)).Int(2, sum.typed).Int(3, sum.wrong).Int(4, sum.totalMs).Run();
    SqlStatement root(db_, kAddRoot);
    for (const auto& [code, counts] : tally.roots)
        root.Text(1, code).Int(2, counts.first).Int(3, counts.second).Run();
    SqlStatement character(db_, kAddCharacter);
    for (const auto& [text, counts] : tally.characters)
        character.Text(1, text.toUtf8().toStdString()).Int(2, counts.first).Int(3, counts.second).Run();
    SqlStatement charKeys(db_, kAddCharKeys);
    for (const auto& [item, sum] : tally.charKeys)
        charKeys.Text(1, item.toUtf8().toStdString()).Int(2, sum.typed).Int(3, sum.keysUsed).Int(4, sum.fewestKeys).Run();
    SqlStatement review(db_, kPutReview);
    for (const auto& [item, r] : tally.reviews)
        review.Text(1, item.toUtf8().toStdString()).Int(2, r.step).Int(3, r.dueMs).Int(4, r.misses).Run();
}

std::vector<PracticeRecord> ProgressRecord::Practices(const QDateTime& since) const
{
    std::vector<PracticeRecord> out;
    ForEachPractice(since, [&out](const PracticeRecord& r) { out.push_back(r); });
    return out;
}

// An invalid since asks for the first practice of all; an invalid result means there is none.
// Times are stored as milliseconds since the epoch and come back in UTC.
QDateTime ProgressRecord::FirstPracticeSince(const QDateTime& since) const
{
    SqlStatement st(db_, kFirstPractice);
    st.Int(1, since.isValid() ? since.toMSecsSinceEpoch() : LLONG_MIN);
    if (!st.Next())
        return {};
    return QDateTime::fromMSecsSinceEpoch(st.ColumnInt(0), Qt::UTC);
}

// Hands over the practices from since on, oldest first, one at a time, so a long history need not
// be held in memory. visit runs while the SELECT is still open.
void ProgressRecord::ForEachPractice(const QDateTime& since,
                                     const std::function<void(const PracticeRecord&)>& visit) const
{
    SqlStatement st(db_, kSelectPractices);
    st.Int(1, since.isValid() ? since.toMSecsSinceEpoch() : LLONG_MIN);
    while (st.Next()) {
        PracticeRecord r;
        r.id = st.ColumnInt(0);
        r.started = QDateTime::fromMSecsSinceEpoch(st.ColumnInt(1), Qt::UTC);
        const std::int64_t kind = st.ColumnInt(2), group = st.ColumnInt(3);
        // Indexes 0 to 3 hold columns 4 to 7 and indexes 4 to 6 hold columns 10 to 12; the
        // assignments below rely on this order.
        const std::int64_t counts[] = {st.ColumnInt(4),  st.ColumnInt(5),  st.ColumnInt(6),
                                       st.ColumnInt(7),  st.ColumnInt(10), st.ColumnInt(11),
                                       st.ColumnInt(12)};
        r.speed = st.ColumnReal(8);
        r.accuracy = st.ColumnReal(9);
        // The group is tested against 1 to 4 before it is cast to the enumeration, and the two
        // real values must be finite and not negative.
        const bool sound = r.started.isValid() && IsCount(kind) && group >= 1 && group <= 4
                           && std::all_of(std::begin(counts), std::end(counts), IsCount) && std::isfinite(r.speed)
                           && std::isfinite(r.accuracy) && r.speed >= 0 && r.accuracy >= 0;
        if (!sound)
            continue;
        r.kind = static_cast<int>(kind);
        r.group = static_cast<PracticeGroup>(group);
        r.seconds = static_cast<int>(counts[0]);
        r.typed = static_cast<int>(counts[1]);
        r.right = static_cast<int>(counts[2]);
        r.wrong = static_cast<int>(counts[3]);
        r.keysUsed = static_cast<int>(counts[4]);
        r.fewestKeys = static_cast<int>(counts[5]);
        r.corrections = static_cast<int>(counts[6]);
        // A value other than 1 reads as not counted, which costs the key figures but not the
        // practice.
        r.keysCounted = st.ColumnInt(13) == 1;
        visit(r);
    }
}

std::vector<KeyFigure> ProgressRecord::Keys() const
{
    SqlStatement st(db_, kSelectKeys);
    std::vector<KeyFigure> out;
    while (st.Next()) {
        const std::int64_t key = st.ColumnInt(0), typed = st.ColumnInt(1), wrong = st.ColumnInt(2);
        const std::int64_t totalMs = st.ColumnInt(3);
        // Keys outside printable ASCII, 0x20 to 0x7E, are left out. typed == 0 would divide by
        // zero below, and more wrong than typed cannot come from PageTally::Key.
        if (key < 0x20 || key > 0x7E || typed == 0 || !IsCount(typed) || !IsCount(wrong) || wrong > typed
            || totalMs < 0)
            continue;
        // The last value is the mean time of a key: 1200 ms over 4 keys gives 300.
        out.push_back({static_cast<char>(key), static_cast<int>(typed), static_cast<int>(wrong),
                       static_cast<double>(totalMs) / static_cast<double>(typed)});
    }
    return out;
}

std::vector<RootFigure> ProgressRecord::Roots() const
{
    SqlStatement st(db_, kSelectRoots);
    std::vector<RootFigure> out;
    while (st.Next()) {
        RootFigure r{st.ColumnText(0)};
        const std::int64_t right = st.ColumnInt(1), wrong = st.ColumnInt(2);
        // The sum is taken in 64 bits, where two counts cannot overflow, and must itself fit an
        // int, so right + wrong of a returned figure can be added as ints.
        if (!IsRootCode(r.rootCode) || !IsCount(right) || !IsCount(wrong) || right + wrong > INT_MAX)
            continue;
        r.right = static_cast<int>(right);
        r.wrong = static_cast<int>(wrong);
        out.push_back(r);
    }
    return out;
}

std::vector<CharFigure> ProgressRecord::Characters() const
{
    // One figure per stored character, in the store's order (worst first). A text that is not
    // UTF-8 (a damaged file) shows with replacement characters but keeps its own row and count;
    // a text that is no single character is left out.
    SqlStatement st(db_, kSelectCharacters);
    std::vector<CharFigure> out;
    while (st.Next()) {
        const QString character = Utf8Text(st.ColumnText(0));
        const std::int64_t wrong = st.ColumnInt(2);
        // size() counts UTF-16 units, and a character beyond U+FFFF takes two of them, hence the
        // limit of 2.
        if (!character.isEmpty() && character.size() <= 2 && IsCount(wrong))
            out.push_back({character, static_cast<int>(wrong)});
    }
    return out;
}

std::vector<CharKeyFigure> ProgressRecord::CharKeys() const
{
    SqlStatement st(db_, kSelectCharKeys);
    std::vector<CharKeyFigure> out;
    while (st.Next()) {
        const QString item = Utf8Text(st.ColumnText(0));
        const std::int64_t typed = st.ColumnInt(1), used = st.ColumnInt(2), fewest = st.ColumnInt(3);
        // Items may be words, so their length has no limit here as it has in Characters. Rows
        // never typed are dropped, which lets a caller divide by typed.
        if (item.isEmpty() || typed == 0 || !IsCount(typed) || !IsCount(used) || !IsCount(fewest))
            continue;
        out.push_back({item, static_cast<int>(typed), static_cast<int>(used), static_cast<int>(fewest)});
    }
    return out;
}

std::vector<CharReview> ProgressRecord::CharReviews() const
{
    SqlStatement st(db_, kSelectReviews);
    std::vector<CharReview> out;
    while (st.Next()) {
        CharReview r;
        r.text = Utf8Text(st.ColumnText(0));
        const std::int64_t step = st.ColumnInt(1), misses = st.ColumnInt(3);
        r.dueMs = st.ColumnInt(2);
        // A step outside 0 to kLearnedStep is no place in the schedule, so the row is skipped; the
        // due time is taken as stored.
        if (r.text.isEmpty() || step < 0 || step > kLearnedStep || !IsCount(misses))
            continue;
        r.step = static_cast<int>(step);
        r.misses = static_cast<int>(misses);
        out.push_back(r);
    }
    return out;
}

// An empty result means the name was never stored, which a caller can tell from a stored 0.
std::optional<std::int64_t> ProgressRecord::LessonState(const std::string& name) const
{
    SqlStatement st(db_, kSelectState);
    st.Text(1, name);
    if (!st.Next())
        return std::nullopt;
    return st.ColumnInt(0);
}

void ProgressRecord::SetLessonState(const std::string& name, std::int64_t value)
{
    SqlStatement st(db_, kPutState);
    st.Text(1, name).Int(2, value).Run();
}

} // namespace zobu
