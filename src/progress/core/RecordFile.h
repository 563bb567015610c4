#pragma once
// Where the learner's record lives, and how a damaged one is put out of the way.
#include <chrono>
#include <filesystem>

namespace zobu {

// $XDG_DATA_HOME/zobu2005/progress.sqlite; ~/.local/share stands in when the variable is
// unset or not an absolute path.
std::filesystem::path RecordFileIn(const char* xdgDataHome, const char* home);

// Renames file and its WAL and shared-memory files to "<file>.damaged-YYYYMMDD-HHMMSS"
// (local time; "-2", "-3" ... when that is taken) and returns the new name. Throws
// RecordError when the file cannot be renamed.
std::filesystem::path MoveRecordAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

// Deletes the record: file, its journals and the damaged records set aside beside it (with
// theirs), then its folder when that is left empty. True when something was deleted.
// Nothing else in the folder is touched.
bool DeleteRecordFiles(const std::filesystem::path& file);

} // namespace zobu
