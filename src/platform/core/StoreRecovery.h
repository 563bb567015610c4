#pragma once
// A settings store that SQLite cannot read ("file is not a database", a damaged page) would
// stop every start, and one that holds more than the store's tables (a trigger, a view)
// must not be written into. It is moved aside, kept under a name with the date, so that a fresh
// store can take its place.
#include <chrono>
#include <filesystem>
#include <optional>

namespace zobu {

// Checks the store; when it is damaged or foreign, renames it (and its journal files) to
// "<name>.damaged-YYYY-MM-DD" (with "-2", "-3" … when that name is taken) and returns the
// new name. A missing, empty or sound store, or one that cannot be opened at all (rights,
// a lock), is left alone: nothing is returned.
std::optional<std::filesystem::path> SetAsideDamagedStore(const std::filesystem::path& storeFile,
                                                          std::chrono::system_clock::time_point now);

} // namespace zobu
