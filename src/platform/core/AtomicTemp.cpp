#include "platform/core/AtomicTemp.h"

#include "platform/core/Errors.h"

#include <signal.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace zobu {
namespace {

namespace fs = std::filesystem;

std::mutex inUseMutex;
std::set<fs::path> inUse; // temporaries this process is writing now

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that made a temporary of target, or 0 when name is not one of target's.
pid_t WriterOf(std::string_view name, std::string_view target)
{
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() <= target.size() + 2 + kSuffix.size() || name[0] != '.' || !name.ends_with(kSuffix)
        || name.substr(1, target.size()) != target || name[1 + target.size()] != '.')
        return 0;
    const std::string_view middle = name.substr(target.size() + 2, name.size() - target.size() - 2 - kSuffix.size());
    const std::size_t dot = middle.find('.');
    if (dot == std::string_view::npos || !AllDigits(middle.substr(0, dot)) || !AllDigits(middle.substr(dot + 1)))
        return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + dot, pid);
    return error == std::errc() && end == middle.data() + dot ? pid : 0;
}

bool WriterGone(pid_t pid, const fs::path& temp)
{
    if (pid == ::getpid()) {
        const std::lock_guard lock(inUseMutex);
        return !inUse.contains(temp);
    }
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

void RemoveStrayTemporaries(const fs::path& path)
{
    const std::string target = path.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = WriterOf(it->path().filename().string(), target);
        if (pid > 0 && WriterGone(pid, it->path()) && it->is_regular_file(ec))
            ::unlink(it->path().c_str());
    }
}

UniqueFd CreateTemporary(const fs::path& path, fs::path& temp)
{
    static std::atomic<unsigned> counter{0};
    RemoveStrayTemporaries(path);
    for (;;) {
        temp = FolderOf(path) / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "."
                                 + std::to_string(counter++) + ".tmp");
        const std::lock_guard lock(inUseMutex);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            inUse.insert(temp);
            return UniqueFd(fd);
        }
        if (errno != EEXIST)
            throw FileError("Cannot create file \"" + path.string() + "\": " + std::strerror(errno));
    }
}

void ReleaseTemporary(const fs::path& temp)
{
    const std::lock_guard lock(inUseMutex);
    inUse.erase(temp);
}

} // namespace zobu
