/*
 * Moves an unusable database file and its journals to an unused name, and formats local times as
 * text. MoveDamagedAside takes one name from FreeName and uses it for the whole set, so the
 * journals still match their file.
 */
#include "platform/core/DamagedFile.h"

#include <ctime>

namespace zobu {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournals[] = {"-journal", "-wal", "-shm"};

// The first name of the form "<file>.damaged-<stamp>[-n]" free for the file and its journals.
fs::path FreeName(const fs::path& file, const std::string& stamp)
{
    for (int n = 1;; ++n) {
        fs::path name = file;
        name += ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string());
        std::error_code ec;
        // An error from exists yields false, so a name that cannot be checked counts as free.
        bool taken = fs::exists(name, ec);
        for (const char* suffix : kJournals)
            taken = taken || fs::exists(fs::path(name) += suffix, ec);
        if (!taken)
            return name;
    }
}

} // namespace

std::string LocalTimeText(std::chrono::system_clock::time_point now, const char* format)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    // A result that does not fit in 64 bytes gives n = 0 and thus an empty string.
    const std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

std::optional<fs::path> MoveDamagedAside(const fs::path& file, const std::string& stamp, std::error_code& ec)
{
    const fs::path aside = FreeName(file, stamp);
    // The file goes first: if this fails, its journals have not been touched.
    fs::rename(file, aside, ec);
    if (ec)
        return std::nullopt;
    for (const char* suffix : kJournals) {
        const fs::path journal = fs::path(file) += suffix;
        // A separate code keeps a failed journal rename out of ec.
        std::error_code journalEc;
        if (fs::exists(journal, journalEc))
            fs::rename(journal, fs::path(aside) += suffix, journalEc);
    }
    return aside;
}

} // namespace zobu
