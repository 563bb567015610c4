/*
 * Wraps SQLite so that failed prepare, step and exec calls surface as RecordError. A statement is
 * prepared and bound, then either stepped with Next while its columns are read, or executed with
 * Run and bound again. The connection is borrowed and must outlive both classes' objects.
 */
#include "progress/core/SqlStatement.h"

#include <sqlite3.h>

namespace zobu {

bool RecordError::Damaged() const
{
    return sqliteCode == SQLITE_CORRUPT || sqliteCode == SQLITE_NOTADB;
}

void ThrowRecordError(sqlite3* db, const std::string& context)
{
    // The mask drops the extended part of a code: 266 (SQLITE_IOERR_READ) becomes 10
    // (SQLITE_IOERR).
    const int code = db ? sqlite3_errcode(db) & 0xFF : SQLITE_NOMEM;
    const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    throw RecordError("learner's record " + context + ": " + reason, code);
}

void ExecSql(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowRecordError(db, sql);
}

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : db_(db)
{
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        ThrowRecordError(db, "statement");
    }
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(stmt_);
}

SqlStatement& SqlStatement::Int(int index, std::int64_t value)
{
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqlStatement& SqlStatement::Real(int index, double value)
{
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

SqlStatement& SqlStatement::Text(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so value may die before the step.
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

bool SqlStatement::Next()
{
    switch (sqlite3_step(stmt_)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        ThrowRecordError(db_, "step");
    }
}

void SqlStatement::Run()
{
    while (Next()) {
    }
    sqlite3_reset(stmt_);
    // A reset keeps the bound values; clearing them makes a parameter not bound next time NULL
    // instead of stale.
    sqlite3_clear_bindings(stmt_);
}

std::int64_t SqlStatement::ColumnInt(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqlStatement::ColumnReal(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

std::string SqlStatement::ColumnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // NULL reads as an empty string; the byte count keeps text with embedded zeros whole.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

SqlTransaction::SqlTransaction(sqlite3* db) : db_(db)
{
    ExecSql(db, "BEGIN IMMEDIATE");
}

SqlTransaction::~SqlTransaction()
{
    // A destructor must not throw, so this bypasses ExecSql and ignores the result.
    if (open_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlTransaction::Commit()
{
    ExecSql(db_, "COMMIT");
    // Reached only once COMMIT succeeded; if it throws, open_ stays true and the destructor rolls
    // back.
    open_ = false;
}

} // namespace zobu
