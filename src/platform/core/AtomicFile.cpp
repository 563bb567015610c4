#include "platform/core/AtomicFile.h"

#include "platform/core/AtomicTemp.h"
#include "platform/core/Errors.h"
#include "platform/core/UniqueFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zobu {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error)
{
    throw FileError("Cannot create file \"" + path.string() + "\": " + std::strerror(error));
}

void SyncFolder(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid())
        ::fsync(dir.Get()); // best effort: the rename itself has already happened
}

} // namespace

bool ReplaceFileFrom(const std::filesystem::path& path,
                     const std::function<bool(const std::filesystem::path& temp)>& write)
{
    std::filesystem::path temp;
    try {
        CreateTemporary(path, temp).Close();
    } catch (const FileError&) {
        return false;
    }
    bool ok = write(temp);
    if (ok) {
        UniqueFd fd(::open(temp.c_str(), O_RDONLY | O_CLOEXEC));
        ok = fd.Valid() && ::fsync(fd.Get()) == 0 && fd.Close()
            && ::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (!ok)
        ::unlink(temp.c_str());
    ReleaseTemporary(temp);
    if (!ok)
        return false;
    SyncFolder(path);
    return true;
}

AtomicWriter::AtomicWriter(const std::filesystem::path& path) : path_(path), fd_(CreateTemporary(path, temp_)) {}

AtomicWriter::~AtomicWriter()
{
    if (!committed_) {
        fd_.Reset();
        ::unlink(temp_.c_str());
    }
    ReleaseTemporary(temp_);
}

int AtomicWriter::Commit()
{
    int error = 0;
    if (::fsync(fd_.Get()) != 0)
        error = errno;
    if (!fd_.Close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp_.c_str(), path_.c_str()) != 0)
        error = errno;
    if (error != 0)
        return error;
    committed_ = true;
    SyncFolder(path_);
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

} // namespace zobu
