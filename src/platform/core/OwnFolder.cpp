/*
 * Keeps changes to files inside one folder by holding its descriptor and naming entries relative
 * to it. The constructor walks down to the folder one part at a time, and the methods then accept
 * a single plain name, classify it through Kind without following links, and act on it with the
 * matching "at" call. Since the descriptor stays on the same folder, renaming or replacing the
 * path later does not redirect the changes. StorePathWithoutLinks uses the same checks for a
 * database that is opened by path.
 */
#include "platform/core/OwnFolder.h"

#include "platform/core/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zobu {
namespace {

namespace fs = std::filesystem;

// Rejects names that would leave the folder or lead through another one: a slash would let the
// system walk a path, and a link in its middle would be followed.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool IsLink(int folder, const std::string& name)
{
    struct stat st {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

[[noreturn]] void CannotOpen(const fs::path& folder, int error)
{
    throw FileError("无法打开文件夹“" + folder.string() + "”：" + std::strerror(error));
}

} // namespace

std::string LinkRefusedMessage(const fs::path& path)
{
    return "“" + path.string() + "”是一个符号链接。程序只改动自己文件夹中的文件本身，不经链接写入或删除别处的文件；"
           "请删除这个链接后再试。";
}

// For below "a/b" this opens a relative to folder, then b relative to a. Links are followed in
// folder itself but in no part of below.
OwnFolder::OwnFolder(const fs::path& folder, const fs::path& below, bool create) : path_(folder / below)
{
    const fs::path start = folder.empty() ? fs::path(".") : folder;
    fd_ = UniqueFd(::open(start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd_.Valid())
        CannotOpen(folder, errno);
    fs::path reached = folder;
    for (const fs::path& part : below.relative_path()) {
        const std::string name = part.string();
        // A trailing slash gives an empty part, which names no folder.
        if (name.empty() || name == ".")
            continue;
        reached /= part;
        // Opening ".." would climb out of the starting folder although no link is involved.
        if (name == "..")
            throw FileError("无法打开文件夹“" + reached.string() + "”：路径中有“..”");
        // An existing entry is no failure here; the open that follows decides whether it is a real
        // folder.
        if (create && ::mkdirat(fd_.Get(), name.c_str(), 0777) != 0 && errno != EEXIST)
            CannotOpen(reached, errno);
        UniqueFd next(::openat(fd_.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.Valid()) {
            // Saved first, because the link check makes a system call that may overwrite errno.
            const int error = errno;
            if (IsLink(fd_.Get(), name))
                throw LinkRefused(LinkRefusedMessage(reached));
            CannotOpen(reached, error);
        }
        fd_ = std::move(next);
    }
}

// Duplicates the descriptor instead of opening path_ again, which could by now lead to another
// folder. F_DUPFD_CLOEXEC keeps the copy from being inherited by programs started later.
OwnFolder::OwnFolder(const OwnFolder& other)
    : path_(other.path_), fd_(::fcntl(other.fd_.Get(), F_DUPFD_CLOEXEC, 0))
{
    if (!fd_.Valid())
        CannotOpen(path_, errno);
}

// Also answers Missing for a name that is not plain.
EntryKind OwnFolder::Kind(const std::string& name) const
{
    struct stat st {};
    if (!IsPlainName(name) || ::fstatat(fd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryKind::Missing;
    if (S_ISLNK(st.st_mode))
        return EntryKind::Link;
    if (S_ISREG(st.st_mode))
        return EntryKind::File;
    return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

void OwnFolder::RefuseLink(const std::string& name) const
{
    if (Kind(name) == EntryKind::Link)
        throw LinkRefused(LinkRefusedMessage(path_ / name));
}

std::optional<std::string> OwnFolder::EntryOf(const fs::path& path) const
{
    const std::string name = path.filename().string();
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Two paths lead to the same folder when device and inode numbers agree, however they are
    // spelled. The entry itself need not exist.
    struct stat there {}, here {};
    if (!IsPlainName(name) || ::stat(parent.c_str(), &there) != 0 || ::fstat(fd_.Get(), &here) != 0
        || there.st_dev != here.st_dev || there.st_ino != here.st_ino)
        return std::nullopt;
    return name;
}

bool OwnFolder::Remove(const std::string& name) const
{
    switch (Kind(name)) {
    case EntryKind::Missing:
        // An absent entry counts as removed, but a name such as "a/b" or ".." was never looked up
        // and gives false.
        return IsPlainName(name);
    case EntryKind::Folder:
        return false;
    default:
        // ENOENT means that someone else deleted the entry after Kind saw it, which is the wanted
        // result too.
        return ::unlinkat(fd_.Get(), name.c_str(), 0) == 0 || errno == ENOENT;
    }
}

void OwnFolder::RemoveEmptyFolder(const std::string& name) const
{
    // The system refuses to remove a folder that still has entries, so no check for emptiness is
    // needed; the refusal is ignored.
    if (Kind(name) == EntryKind::Folder)
        ::unlinkat(fd_.Get(), name.c_str(), AT_REMOVEDIR);
}

bool OwnFolder::Rename(const std::string& from, const std::string& to) const
{
    if (!IsPlainName(from) || !IsPlainName(to)) {
        // No system call has run yet, so errno is set by hand for callers that report it.
        errno = EINVAL;
        return false;
    }
    return ::renameat(fd_.Get(), from.c_str(), fd_.Get(), to.c_str()) == 0;
}

void OwnFolder::Sync() const
{
    ::fsync(fd_.Get()); // best effort: the change itself has already happened
}

fs::path StorePathWithoutLinks(const fs::path& storeFile)
{
    const fs::path parent = storeFile.has_parent_path() ? storeFile.parent_path() : fs::path(".");
    std::error_code ec;
    const fs::path folder = fs::canonical(parent, ec);
    if (ec)
        throw FileError("无法打开文件夹“" + parent.string() + "”：" + ec.message());
    const OwnFolder own(folder);
    const std::string name = storeFile.filename().string();
    // For a store "a.db" this checks a.db, a.db-journal, a.db-wal and a.db-shm, the names SQLite
    // derives itself. Files that do not exist pass.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        own.RefuseLink(name + suffix);
    return folder / name;
}

} // namespace zobu
