#pragma once
// An SQLite file that cannot be used is kept, not deleted: it is renamed with its
// journals to "<file>.damaged-<stamp>" so that a fresh file can take its place. The
// settings store and the learner's record both move theirs aside so.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace zobu {

// now in local time, as strftime writes it with format ("%Y-%m-%d" for a date).
std::string LocalTimeText(std::chrono::system_clock::time_point now, const char* format);

// Renames file to "<file>.damaged-<stamp>" ("-2", "-3" … appended when that name or one
// of its journal names is taken) and its journals (-journal, -wal, -shm) after it, since a
// journal left beside a fresh file would be played into it. Returns the new name; nothing,
// with ec set, when file cannot be renamed.
std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file, const std::string& stamp,
                                                      std::error_code& ec);

} // namespace zobu
