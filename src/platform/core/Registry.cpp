/*
 * Keeps registry-like keys and typed values in two SQLite tables, over one connection. The
 * constructor opens the file, checks its integrity and then its schema, and only then creates
 * missing tables. OpenKey looks up a row id in reg_keys and remembers it; value reads and writes
 * are addressed by that id and a name, so a key must be open first. CreateKey, DeleteValue and
 * WriteRaw each use a Transaction, which either stands alone or joins the batch started by Begin.
 */
#include "platform/core/Registry.h"

#include "platform/core/Errors.h"
#include "platform/core/OwnFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zobu {
namespace {

// Why SQLite failed, in the words the program's messages use; SQLite's own text for the rest.
std::string StoreReason(int code, const std::string& sqliteText)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266 (0x10A),
    // which masks to 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_CANTOPEN: return "无法打开或创建这个文件（文件夹不存在或没有写入权限）";
    case SQLITE_READONLY: return "文件是只读的，不能写入";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "没有访问权限";
    case SQLITE_FULL: return "磁盘已满";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "文件正被另一个程序使用";
    case SQLITE_IOERR: return "读写出错";
    case SQLITE_NOMEM: return "内存不足";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "文件已损坏";
    default: return sqliteText;
    }
}

// Reads the connection's latest error, so it must run before another SQLite call on db replaces
// that error.
std::string StoreError(sqlite3* db)
{
    return "设置文件出错：" + StoreReason(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

// Owns one prepared statement for its scope. Parameters count from 1, columns from 0. It must be
// gone before the connection is closed, because sqlite3_close refuses to close while a statement
// is left.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db)
    {
        // On failure stmt_ stays null, so there is nothing to finalise, although the destructor
        // does not run after this throw.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw RegistryError(StoreError(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, int64_t v)
    {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before
        // Step. The explicit length means the view needs no terminating zero.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindBlob(int i, std::string_view data)
    {
        sqlite3_bind_blob(stmt_, i, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is available.
    bool Step()
    {
        // A statement without result rows, such as an INSERT, does all its work in the first step
        // and returns false here.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw RegistryError(StoreError(db_));
    }
    int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
    std::string Blob(int col)
    {
        // The pointer is fetched before the length, the order SQLite asks for, as fetching it may
        // convert the value. A zero-length blob comes back as a null pointer and becomes an empty
        // string.
        const void* p = sqlite3_column_blob(stmt_, col);
        const int n = sqlite3_column_bytes(stmt_, col);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Commits on success, rolls back when an exception leaves the scope.
class Transaction {
public:
    // Inside a batch (Registry::Begin) the batch's transaction holds the writes.
    explicit Transaction(sqlite3* db) : db_(db), done_(sqlite3_get_autocommit(db) == 0)
    {
        // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and
        // not halfway through the writes.
        if (!done_)
            Run("BEGIN IMMEDIATE");
    }
    ~Transaction()
    {
        // Runs also when COMMIT itself failed, since done_ is set only after it succeeded. The
        // result is ignored because a destructor must not throw.
        if (!done_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit()
    {
        // Inside a batch nothing is committed yet; Registry::Commit does that for all its writes
        // together.
        if (done_)
            return;
        Run("COMMIT");
        done_ = true;
    }

private:
    void Run(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw RegistryError(StoreError(db_));
    }
    sqlite3* db_;
    bool done_;
};

// The store's tables. Nothing else may be in the file: a trigger or view another program
// put there would run with the store's reads and writes.
constexpr const char* kCreateTables = "CREATE TABLE IF NOT EXISTS reg_keys("
                                      " id INTEGER PRIMARY KEY,"
                                      " hive INTEGER NOT NULL,"
                                      " path TEXT NOT NULL COLLATE NOCASE,"
                                      " UNIQUE(hive, path));"
                                      "CREATE TABLE IF NOT EXISTS reg_values("
                                      " key_id INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE,"
                                      " name TEXT NOT NULL COLLATE NOCASE,"
                                      " type INTEGER NOT NULL,"
                                      " data BLOB NOT NULL,"
                                      " PRIMARY KEY(key_id, name))";

// Each object of the schema (type, names and SQL text), one per line.
std::vector<std::string> SchemaRows(sqlite3* db)
{
    // The indexes SQLite makes by itself for UNIQUE and PRIMARY KEY have no SQL text; ifnull turns
    // that into an empty field.
    Statement st(db, "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_schema");
    std::vector<std::string> rows;
    while (st.Step())
        rows.push_back(st.Blob(0) + '|' + st.Blob(1) + '|' + st.Blob(2) + '|' + st.Blob(3));
    return rows;
}

// The schema the store makes in an empty file, made in memory once.
const std::vector<std::string>& OwnSchemaRows()
{
    // A throw leaves the static uninitialised, so the next call tries again.
    static const std::vector<std::string> rows = [] {
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK
            || sqlite3_exec(db, kCreateTables, nullptr, nullptr, nullptr) != SQLITE_OK) {
            // SQLite may hand out a handle even when opening failed, so it is closed in either
            // case; closing null does nothing.
            sqlite3_close(db);
            throw RegistryError("settings store: cannot make its tables in memory");
        }
        std::vector<std::string> made;
        try {
            made = SchemaRows(db);
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
        sqlite3_close(db);
        return made;
    }();
    return rows;
}

std::string Quoted(std::string_view name)
{
    return "'" + std::string(name) + "'";
}

} // namespace

bool HasOnlyStoreSchema(sqlite3* db)
{
    // Compared in one direction only: tables may be missing, so a new empty file passes and gets
    // them afterwards. The SQL text must match exactly, so even a changed space inside
    // kCreateTables makes existing store files be refused.
    const std::vector<std::string>& own = OwnSchemaRows();
    for (const std::string& row : SchemaRows(db))
        if (std::find(own.begin(), own.end(), row) == own.end())
            return false;
    return true;
}

// A separator is added only after a name, which drops leading ones and shortens runs; the last is
// removed at the end. "/Soft//App/" becomes "Soft\App", and a path of separators alone becomes
// empty.
std::string NormaliseKeyPath(std::string_view path)
{
    std::string out;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!out.empty() && out.back() != '\\')
                out.push_back('\\');
        } else {
            out.push_back(c);
        }
    }
    if (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

Registry::Registry(const std::filesystem::path& storeFile, RegRoot root) : root_(root)
{
    // The settings go into the store file itself: a link in its place (or in a journal's) is
    // refused, not written through.
    std::filesystem::path ownFile;
    // Callers of the constructor get RegistryError for a refused path too, not a second exception
    // type.
    try {
        ownFile = StorePathWithoutLinks(storeFile);
    } catch (const FileError& e) {
        throw RegistryError(e.what());
    }
    if (sqlite3_open_v2(ownFile.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr)
        != SQLITE_OK) {
        // SQLite leaves the handle null when it had no memory for it. The message is built before
        // the close, which frees the text sqlite3_errmsg points to.
        const std::string msg = StoreReason(db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM,
                                            db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        throw RegistryError("不能打开设置文件 " + storeFile.string() + "：" + msg);
    }
    try {
        // Waits up to 5000 ms for another connection's lock before a call fails with SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 5000);
        // A file from elsewhere is read with SQLite's checks for hostile databases on.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        CheckIntact(storeFile);
        // SQLite leaves foreign keys off by default on each connection; ON DELETE CASCADE would
        // then do nothing.
        Exec("PRAGMA foreign_keys = ON");
        if (!HasOnlyStoreSchema(db_))
            throw RegistryError("the settings store " + storeFile.string()
                                + " holds tables, views or triggers that are not the store's");
        Exec(kCreateTables);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        sqlite3_close(db_);
        throw;
    }
}

// A damaged file can take writes that do not read back (an index that lost rows), so
// it is refused as a whole. The store is small: the full check takes well under a millisecond.
void Registry::CheckIntact(const std::filesystem::path& storeFile)
{
    // The argument 1 ends the check at the first problem found. An intact database yields the
    // single row "ok".
    Statement st(db_, "PRAGMA integrity_check(1)");
    const std::string verdict = st.Step() ? st.Blob(0) : std::string();
    if (verdict != "ok")
        throw RegistryError("the settings store " + storeFile.string() + " is damaged: " + verdict);
}

Registry::~Registry()
{
    sqlite3_close(db_);
}

void Registry::Exec(const char* sql)
{
    char* err = nullptr;
    if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err); rc != SQLITE_OK) {
        // The text belongs to SQLite and is copied into msg before it is freed.
        const std::string msg = StoreReason(rc, err ? err : "unknown error");
        sqlite3_free(err);
        throw RegistryError("设置文件出错：" + msg);
    }
}

// Turns autocommit off, which is how Transaction notices the batch. A second Begin before Commit
// throws, as SQLite does not nest transactions.
void Registry::Begin()
{
    Exec("BEGIN IMMEDIATE");
}

void Registry::Commit()
{
    Exec("COMMIT");
}

// The open key's id belongs to the old root, so it is dropped; OpenKey must be called again before
// values are used.
void Registry::SetRoot(RegRoot root)
{
    CloseKey();
    root_ = root;
}

// Expects a normalised path. Case is ignored through the column's NOCASE collation, not by
// changing the text.
std::optional<int64_t> Registry::FindKey(const std::string& path)
{
    Statement st(db_, "SELECT id FROM reg_keys WHERE hive = ?1 AND path = ?2");
    st.Bind(1, static_cast<int64_t>(root_)).Bind(2, path);
    if (st.Step())
        return st.Int(0);
    return std::nullopt;
}

bool Registry::KeyExists(std::string_view path)
{
    return FindKey(NormaliseKeyPath(path)).has_value();
}

// Inserts each prefix that ends before a separator, then the whole path: "A\B\C" gives "A", "A\B"
// and "A\B\C". At the last one find returns npos, and substr takes everything.
void Registry::CreateKey(std::string_view path)
{
    const std::string full = NormaliseKeyPath(path);
    if (full.empty())
        return;
    Transaction tx(db_);
    size_t pos = 0;
    for (;;) {
        pos = full.find('\\', pos);
        const std::string part = full.substr(0, pos);
        // OR IGNORE leaves an existing row with its id, so the values attached to that key stay.
        Statement st(db_, "INSERT OR IGNORE INTO reg_keys(hive, path) VALUES (?1, ?2)");
        st.Bind(1, static_cast<int64_t>(root_)).Bind(2, part);
        st.Step();
        if (pos == std::string::npos)
            break;
        ++pos;
    }
    tx.Commit();
}

// On failure the key opened earlier stays open. An empty path gives false even with canCreate,
// because CreateKey adds nothing for it.
bool Registry::OpenKey(std::string_view path, bool canCreate)
{
    const std::string full = NormaliseKeyPath(path);
    auto id = FindKey(full);
    if (!id && canCreate) {
        CreateKey(full);
        id = FindKey(full);
    }
    if (!id)
        return false;
    openKey_ = id;
    openPath_ = full;
    return true;
}

void Registry::CloseKey()
{
    openKey_.reset();
    openPath_.clear();
}

int64_t Registry::OpenKeyId() const
{
    if (!openKey_)
        throw RegistryError("settings store: no key is open");
    return *openKey_;
}

std::optional<std::pair<int, std::string>> Registry::ReadValue(std::string_view name)
{
    Statement st(db_, "SELECT type, data FROM reg_values WHERE key_id = ?1 AND name = ?2");
    st.Bind(1, OpenKeyId()).Bind(2, name);
    if (!st.Step())
        return std::nullopt;
    return std::make_pair(static_cast<int>(st.Int(0)), st.Blob(1));
}

bool Registry::ValueExists(std::string_view name)
{
    return ReadValue(name).has_value();
}

std::optional<RegType> Registry::ValueType(std::string_view name)
{
    const auto v = ReadValue(name);
    if (!v)
        return std::nullopt;
    return static_cast<RegType>(v->first);
}

bool Registry::DeleteValue(std::string_view name)
{
    Transaction tx(db_);
    Statement st(db_, "DELETE FROM reg_values WHERE key_id = ?1 AND name = ?2");
    st.Bind(1, OpenKeyId()).Bind(2, name);
    st.Step();
    // Counts the rows removed by the DELETE just stepped: 0 when the open key has no value of that
    // name.
    const bool deleted = sqlite3_changes(db_) > 0;
    tx.Commit();
    return deleted;
}

std::string Registry::ReadString(std::string_view name)
{
    const auto v = ReadValue(name);
    if (!v)
        throw RegistryError("Value " + Quoted(name) + " does not exist");
    if (v->first != static_cast<int>(RegType::Sz))
        throw RegistryError("Invalid data type for " + Quoted(name));
    std::string text = v->second;
    // Stored text carries its terminating zero, as registry text does.
    if (const auto zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    return text;
}

void Registry::WriteRaw(std::string_view name, RegType type, std::string_view data)
{
    // Fetched first, so that without an open key this throws before a transaction starts.
    const int64_t key = OpenKeyId();
    Transaction tx(db_);
    // REPLACE removes a row with the same key and name, ignoring case, so a value can change its
    // type and the new spelling of the name is kept.
    Statement st(db_, "INSERT OR REPLACE INTO reg_values(key_id, name, type, data) VALUES (?1, ?2, ?3, ?4)");
    st.Bind(1, key).Bind(2, name).Bind(3, static_cast<int64_t>(type)).BindBlob(4, data);
    st.Step();
    tx.Commit();
}

void Registry::WriteString(std::string_view name, std::string_view value)
{
    // "ab" is stored as the three bytes 61 62 00, an empty text as one zero byte.
    std::string data(value);
    data.push_back('\0');
    WriteRaw(name, RegType::Sz, data);
}

void Registry::WriteDword(std::string_view name, int32_t value)
{
    // Shifting the unsigned form gives the same bytes for negative numbers: -2 is 0xFFFFFFFE,
    // stored as FE FF FF FF.
    const auto u = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    WriteRaw(name, RegType::Dword, std::string_view(bytes, 4));
}

std::optional<int32_t> Registry::QueryDword(std::string_view name)
{
    const auto v = ReadValue(name);
    if (!v || v->second.size() > 4)
        return std::nullopt;
    // Shorter data is filled up with zeros at the high end: the bytes 05 01 read as 0x0105, which
    // is 261, and empty data reads as 0.
    unsigned char buf[4] = {0, 0, 0, 0};
    std::memcpy(buf, v->second.data(), v->second.size());
    // The top byte is widened to unsigned before the shift, since from 0x80 up it would reach the
    // sign bit of an int.
    const uint32_t u = buf[0] | (buf[1] << 8) | (buf[2] << 16) | (static_cast<uint32_t>(buf[3]) << 24);
    return static_cast<int32_t>(u);
}

} // namespace zobu
