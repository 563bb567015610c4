// LookupCode by binary search on the code table file, against the same records in an
// indexed SQLite table queried with one prepared statement, in the same run. The database
// runs in exclusive locking mode, its fastest for one reader: a query then costs no
// file locking.
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/CodeTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zobu;

constexpr std::size_t kRecords = 120000;

// The lead byte runs from 0x81 to 0xFE, the trail byte from 0x40 to 0xFE without 0x7F. The 190
// draws first cover 0x40 to 0xFD, and the upper part then moves up by one: a draw of 62 stays
// 0x7E, a draw of 63 becomes 0x80.
std::string RandomChar(std::mt19937& gen)
{
    const unsigned lead = 0x81 + gen() % 126;
    unsigned trail = 0x40 + gen() % 190;
    if (trail >= 0x7F)
        ++trail;  // skip 0x7F
    return {static_cast<char>(lead), static_cast<char>(trail)};
}

// A code table of kRecords words of one to four characters, the same table in SQLite,
// and lookup keys as the hint panel cuts them: half present, half absent.
struct Tables {
    fs::path dir;
    std::unique_ptr<ReadOnlyFile> file;
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    std::vector<std::string> keys;

    Tables()
    {
        // The fixed seed gives every run the same words, codes and keys. Adding or moving a draw
        // changes all that follow it.
        std::mt19937 gen(2005);
        // The set drops repeated words, so the loop ends at kRecords distinct ones and the unique
        // index below accepts them all.
        std::set<std::string> words;
        while (words.size() < kRecords) {
            std::string w;
            for (unsigned n = 1 + gen() % 4; n > 0; --n)
                w += RandomChar(gen);
            words.insert(w);
        }
        std::vector<CodeRecord> records;
        for (const auto& w : words)
            records.push_back({w, std::string(1 + gen() % 4, static_cast<char>('a' + gen() % 26))});

        dir = fs::temp_directory_path() / ("zobu-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const std::string table = EncodeCodeTable(records);
        WriteFileBytes(dir / "ZOBU.FSW", table);
        file = std::make_unique<ReadOnlyFile>(dir / "ZOBU.FSW");

        Check(sqlite3_open((dir / "codes.db").c_str(), &db));
        // BEGIN leaves a transaction open across the inserts, so they are committed once, not row
        // by row.
        Check(sqlite3_exec(db, "CREATE TABLE codes(word BLOB NOT NULL, record BLOB NOT NULL);"
                               "CREATE UNIQUE INDEX codes_word ON codes(word); BEGIN;",
                           nullptr, nullptr, nullptr));
        sqlite3_stmt* insert = nullptr;
        Check(sqlite3_prepare_v2(db, "INSERT INTO codes VALUES(?, ?)", -1, &insert, nullptr));
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Each row is cut from the encoded table and its word read back from that record, so
            // both sides hold the same bytes whatever order the encoder wrote them in.
            const std::string record = table.substr(i * kCodeRecordSize, kCodeRecordSize);
            const std::string_view word = CodeRecordKey(record);
            sqlite3_bind_blob(insert, 1, word.data(), static_cast<int>(word.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 2, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        // COMMIT ends the transaction opened above. ANALYZE comes before the query is prepared, so
        // that its plan can use the statistics.
        Check(sqlite3_exec(db, "COMMIT; ANALYZE; PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr));
        Check(sqlite3_prepare_v2(db, "SELECT record FROM codes WHERE word = ?", -1, &query, nullptr));

        // Even keys are words of the table; odd ones have one more character. A four-character
        // word so extended is never found, a shorter one might be by chance, so the hit rate is
        // close to one half, not exactly that.
        for (std::size_t i = 0; i < 4096; ++i) {
            std::string key = records[gen() % records.size()].word;
            if (i % 2)
                key += RandomChar(gen);
            keys.push_back(key);
        }
    }

    // The statement goes before the connection, which sqlite3_close would otherwise refuse to
    // close. The error code keeps a failed removal from throwing out of the destructor.
    ~Tables()
    {
        sqlite3_finalize(query);
        sqlite3_close(db);
        file.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Check(int rc)
    {
        if (rc != SQLITE_OK)
            throw std::runtime_error(db ? sqlite3_errmsg(db) : "sqlite3");
    }

    // Returns an empty string for an absent word. SQLITE_STATIC makes no copy, so key must live
    // through the step. The blob is copied out before the reset, which invalidates it and readies
    // the statement for the next bind.
    std::string Query(const std::string& key)
    {
        sqlite3_bind_blob(query, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string out;
        if (sqlite3_step(query) == SQLITE_ROW)
            out.assign(static_cast<const char*>(sqlite3_column_blob(query, 0)),
                       static_cast<std::size_t>(sqlite3_column_bytes(query, 0)));
        sqlite3_reset(query);
        return out;
    }
};

Tables& Shared()
{
    // Built on the first call, which both benchmarks make before their timed loop.
    static Tables tables;
    return tables;
}

// Equal rates on both sides show that they found equally many keys.
void CountHits(benchmark::State& state, std::size_t hits)
{
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_LookupCodeFile(benchmark::State& state)
{
    Tables& t = Shared();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const std::string record = LookupCode(*t.file, t.keys[i++ % t.keys.size()]);
        hits += !record.empty();
        benchmark::DoNotOptimize(record);
    }
    CountHits(state, hits);
}

void BM_LookupCodeSqlite(benchmark::State& state)
{
    Tables& t = Shared();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const std::string record = t.Query(t.keys[i++ % t.keys.size()]);
        hits += !record.empty();
        benchmark::DoNotOptimize(record);
    }
    CountHits(state, hits);
}

BENCHMARK(BM_LookupCodeFile);
BENCHMARK(BM_LookupCodeSqlite);

} // namespace

BENCHMARK_MAIN();
