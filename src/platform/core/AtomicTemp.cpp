/*
 * Names, creates and tidies up the temporaries used for atomic writes. A name carries the target,
 * the process id and a running number, so a later writer can tell whose file it is and whether
 * that process still runs. CreateTemporary first clears strays of the same target, then enters its
 * new file in inUse; ReleaseTemporary takes it out again. inUse protects files of this process,
 * the process id those of others.
 */
#include "platform/core/AtomicTemp.h"

#include "platform/core/Errors.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

namespace zobu {
namespace {

namespace fs = std::filesystem;

std::mutex inUseMutex;
std::set<fs::path> inUse; // temporaries this process is writing now

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that made a temporary of target, or 0 when name is not one of target's. A
// temporary of a temporary of target counts as target's; its writer is the outer one.
pid_t WriterOf(std::string_view name, std::string_view target)
{
    constexpr std::string_view kSuffix = ".tmp";
    // For target "a.cfg", the name ".a.cfg.12.3.tmp" has the body "a.cfg.12.3". The last dot
    // splits off the number 3, the one before it the process id 12, and "a.cfg" remains. Splitting
    // from the right lets the target contain dots itself.
    if (name.size() <= 1 + kSuffix.size() || name[0] != '.' || !name.ends_with(kSuffix))
        return 0;
    const std::string_view body = name.substr(1, name.size() - 1 - kSuffix.size()); // INNER.PID.N
    const std::size_t lastDot = body.rfind('.');
    if (lastDot == std::string_view::npos || lastDot == 0 || !AllDigits(body.substr(lastDot + 1)))
        return 0;
    const std::size_t pidDot = body.rfind('.', lastDot - 1);
    if (pidDot == std::string_view::npos)
        return 0;
    const std::string_view pidText = body.substr(pidDot + 1, lastDot - pidDot - 1);
    const std::string_view inner = body.substr(0, pidDot);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // Zero, negative and overflowing ids are refused, as kill gives 0 and negative values the
    // meaning of process groups.
    if (!AllDigits(pidText) || error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0)
        return 0;
    // "..a.cfg.12.3.tmp.40.0.tmp" has the inner name ".a.cfg.12.3.tmp", which itself belongs to
    // "a.cfg", so the answer is 40.
    return inner == target || WriterOf(inner, target) != 0 ? pid : 0;
}

bool WriterGone(pid_t pid, const fs::path& temp)
{
    // The own process is alive by definition, so the set decides. A file left by an earlier
    // process with the same id is not in it and counts as abandoned.
    if (pid == ::getpid()) {
        const std::lock_guard lock(inUseMutex);
        return !inUse.contains(temp);
    }
    // Signal 0 only tests for existence. A failure with EPERM means the process lives under
    // another user, so its file is kept.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::vector<std::string> Names(const OwnFolder& folder)
{
    std::vector<std::string> names;
    // closedir also closes the descriptor it was given, so the listing opens one of its own and
    // leaves the folder's untouched.
    const int fd = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

} // namespace

void RemoveStrayTemporaries(const OwnFolder& folder, const std::string& target)
{
    for (const std::string& name : Names(folder)) {
        const pid_t pid = WriterOf(name, target);
        // The kind is checked last, so a folder or link that merely has a fitting name is not
        // removed.
        if (pid > 0 && WriterGone(pid, folder.Path() / name) && folder.Kind(name) == EntryKind::File)
            ::unlinkat(folder.Fd(), name.c_str(), 0);
    }
}

void RemoveStrayTemporaries(const fs::path& path)
{
    try {
        RemoveStrayTemporaries(OwnFolder(path.parent_path()), path.filename().string());
    } catch (const FileError&) {
        // no folder to clean
    }
}

UniqueFd CreateTemporary(const OwnFolder& folder, const std::string& target, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    RemoveStrayTemporaries(folder, target);
    for (;;) {
        temp = "." + target + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
        // Held over both creation and insertion; otherwise another thread could find the new file
        // before it is in inUse and delete it as a stray.
        const std::lock_guard lock(inUseMutex);
        const int fd = ::openat(folder.Fd(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            inUse.insert(folder.Path() / temp);
            return UniqueFd(fd);
        }
        // A name already taken leads to another round with the next number; other errors are
        // final.
        if (errno != EEXIST)
            throw FileError("无法创建文件“" + (folder.Path() / target).string() + "”：" + std::strerror(errno));
    }
}

void ReleaseTemporary(const OwnFolder& folder, const std::string& temp)
{
    const std::lock_guard lock(inUseMutex);
    // The key must be built exactly as in CreateTemporary. Erasing a name that isn't there does
    // nothing.
    inUse.erase(folder.Path() / temp);
}

} // namespace zobu
