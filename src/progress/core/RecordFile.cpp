/*
 * Settles where the record lives and gets it out of the way, either by renaming, which throws on
 * failure, or by deleting, which carries on past a file it cannot remove.
 */
#include "progress/core/RecordFile.h"

#include "platform/core/DamagedFile.h"
#include "progress/core/SqlStatement.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace zobu {

namespace fs = std::filesystem;

fs::path RecordFileIn(const char* xdgDataHome, const char* home)
{
    fs::path base;
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        base = xdgDataHome;
    } else {
        // An unset or empty home falls back to the user's password entry, then to the root folder.
        if (home == nullptr || *home == '\0') {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw != nullptr ? pw->pw_dir : "/";
        }
        base = fs::path(home) / ".local/share";
    }
    return base / "zobu2005" / "progress.sqlite";
}

fs::path MoveRecordAside(const fs::path& file, std::chrono::system_clock::time_point now)
{
    std::error_code ec;
    const std::optional<fs::path> aside = MoveDamagedAside(file, LocalTimeText(now, "%Y%m%d-%H%M%S"), ec);
    if (!aside)
        throw RecordError("cannot move the damaged record " + file.string() + " aside: " + ec.message(), SQLITE_CANTOPEN);
    return *aside;
}

bool DeleteRecordFiles(const fs::path& file)
{
    const std::string name = file.filename().string();
    std::error_code ec;
    bool deleted = false;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string other = entry.path().filename().string();
        // The name plus "-" catches journals such as progress.sqlite-wal; 9 is the length of
        // ".damaged-", so a progress.sqlite.bak stays.
        const bool ours = other == name || other.compare(0, name.size() + 1, name + "-") == 0
            || other.compare(0, name.size() + 9, name + ".damaged-") == 0;
        // symlink_status looks at the link itself, so a link to a folder is removed, not followed.
        // remove stands left of || because a deleted already true would otherwise skip it.
        if (ours && !fs::is_directory(fs::symlink_status(entry.path(), ec)))
            deleted = fs::remove(entry.path(), ec) || deleted;
    }
    fs::remove(file.parent_path(), ec); // only when empty
    return deleted;
}

} // namespace zobu
