#include "platform/core/StoreRecovery.h"

#include "platform/core/DamagedFile.h"

#include "platform/core/Errors.h"
#include "platform/core/Registry.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>

namespace zobu {
namespace {

namespace fs = std::filesystem;

// The file as an SQLite URI that reads it alone, as it lies: no journal, no locks.
std::string ImmutableUri(const fs::path& file)
{
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

// True when SQLite reports the file as not a database or as corrupt.
bool IsDamaged(const fs::path& storeFile)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ImmutableUri(storeFile).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    bool damaged = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            damaged = text == nullptr || std::string(text) != "ok";
        }
    }
    const int err = sqlite3_errcode(db) & 0xFF;
    damaged = damaged || err == SQLITE_NOTADB || err == SQLITE_CORRUPT;
    sqlite3_finalize(st);
    if (!damaged && rc == SQLITE_ROW) {
        // A readable file with anything beside the store's tables is not one to write into.
        try {
            damaged = !HasOnlyStoreSchema(db);
        } catch (const RegistryError&) {
            damaged = true;
        }
    }
    sqlite3_close(db);
    return damaged;
}

} // namespace

std::optional<fs::path> SetAsideDamagedStore(const fs::path& storeFile, std::chrono::system_clock::time_point now)
{
    std::error_code ec;
    if (!fs::is_regular_file(storeFile, ec) || fs::file_size(storeFile, ec) == 0 || !IsDamaged(storeFile))
        return std::nullopt;
    return MoveDamagedAside(storeFile, LocalTimeText(now, "%Y-%m-%d"), ec);
}

} // namespace zobu
