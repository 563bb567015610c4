#pragma once
// A prepared SQLite statement of the learner's record with bound parameters only.
// Errors become RecordError carrying SQLite's primary result code, so the opener can
// tell a damaged file from one it may not touch.
#include "platform/core/Errors.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zobu {

struct RecordError : ZobuError {
    RecordError(const std::string& what, int code) : ZobuError(what), sqliteCode(code) {}
    int sqliteCode; // primary result code (SQLITE_CORRUPT, SQLITE_NOTADB, ...)
    bool Damaged() const;
};

// Throws RecordError with the connection's last error.
[[noreturn]] void ThrowRecordError(sqlite3* db, const std::string& context);

// Runs statements without parameters (schema, pragmas, transaction control).
void ExecSql(sqlite3* db, const char* sql);

class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    SqlStatement& Int(int index, std::int64_t value);
    SqlStatement& Real(int index, double value);
    SqlStatement& Text(int index, std::string_view value);

    // True while a row is there; false when done.
    bool Next();
    // Runs a statement that returns no rows and resets it for the next bindings.
    void Run();

    std::int64_t ColumnInt(int column) const;
    double ColumnReal(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolled back unless Commit ran.
class SqlTransaction {
public:
    explicit SqlTransaction(sqlite3* db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void Commit();

private:
    sqlite3* db_;
    bool open_ = true;
};

} // namespace zobu
