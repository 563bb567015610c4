/*
 * Writes a file under a temporary name and renames it over the target once its bytes are on the
 * disk. Both functions go through AtomicWriter: construct, write to Fd(), Commit. When a step
 * fails they throw, and the writer's destructor removes the temporary.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/AtomicTemp.h"
#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zobu {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error)
{
    throw FileError("无法写入文件“" + path.string() + "”：" + std::strerror(error));
}

OwnFolder FolderOf(const std::filesystem::path& path)
{
    // A bare name such as "a.cfg" has no parent path, so the current folder is opened.
    return OwnFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

} // namespace

AtomicWriter::AtomicWriter(const std::filesystem::path& path) : AtomicWriter(FolderOf(path), path.filename().string())
{
}

AtomicWriter::AtomicWriter(OwnFolder folder, std::string name) : folder_(std::move(folder)), name_(std::move(name))
{
    folder_.RefuseLink(name_);
    fd_ = CreateTemporary(folder_, name_, temp_);
}

AtomicWriter::~AtomicWriter()
{
    if (!committed_ && !temp_.empty()) {
        // Runs only without a commit, since a successful rename has already taken the temporary
        // name away. The release below comes last, so the name counts as in use until the file is
        // gone.
        fd_.Reset();
        ::unlinkat(folder_.Fd(), temp_.c_str(), 0);
    }
    ReleaseTemporary(folder_, temp_);
}

int AtomicWriter::Commit()
{
    int error = 0;
    // The flush must precede the rename, or a crash could leave the target's name on incomplete
    // content.
    if (::fsync(fd_.Get()) != 0)
        error = errno;
    // Closed even after a failed flush, but the first error is the one kept.
    if (!fd_.Close() && error == 0)
        error = errno;
    // A link put in the target's place meanwhile is replaced, not written through.
    if (error == 0 && !folder_.Rename(temp_, name_))
        error = errno;
    if (error != 0)
        return error;
    committed_ = true;
    // The rename itself is an entry in the folder, which needs its own flush to outlast a crash.
    folder_.Sync();
    return 0;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    AtomicWriter writer(path);
    int error = WriteFull(writer.Fd(), bytes.data(), bytes.size()) ? 0 : errno;
    if (error == 0)
        error = writer.Commit();
    if (error != 0)
        Fail(path, error);
}

void CopyIntoFolder(const std::filesystem::path& source, const OwnFolder& folder, const std::string& name)
{
    const UniqueFd from = OpenRegularFile(source);
    AtomicWriter writer(folder, name);
    // The fresh file has the owner's rights; the copy keeps the source's others on top.
    struct stat st {};
    // The mask drops the file type bits. A read-only source of mode 0444 gives a copy of 0644.
    if (::fstat(from.Get(), &st) == 0)
        ::fchmod(writer.Fd(), (st.st_mode & 07777) | S_IWUSR);
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const long long got = ReadFull(from.Get(), buffer.data(), buffer.size());
        if (got < 0)
            Fail(source, errno);
        if (got > 0 && !WriteFull(writer.Fd(), buffer.data(), static_cast<std::size_t>(got)))
            Fail(folder.Path() / name, errno);
        // A block that isn't full marks the end: 70000 bytes come as 65536 and 4464. A source of
        // exactly 65536 bytes takes a second read, which returns 0.
        if (static_cast<std::size_t>(got) < buffer.size())
            break;
    }
    if (const int error = writer.Commit(); error != 0)
        Fail(folder.Path() / name, error);
}

} // namespace zobu
