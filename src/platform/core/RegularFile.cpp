/*
 * Opens a path, decides on the open descriptor whether it may be read, and reads whole files under
 * a size cap. ReadRegularFile gets its descriptor from OpenRegularFile, so both refuse the same
 * kinds of file.
 */
#include "platform/core/RegularFile.h"

#include "platform/core/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zobu {

UniqueFd OpenRegularFile(const std::filesystem::path& path)
{
    // O_NONBLOCK: opening a pipe with no writer would otherwise wait for one.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid())
        throw FileError("无法打开文件“" + path.string() + "”：" + std::strerror(errno));
    struct stat st {};
    // Asks about the descriptor, not the path, so the file checked is the file read even when the
    // path is replaced meanwhile.
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw FileError("无法打开文件“" + path.string() + "”：这不是一个普通文件");
    // The flag was needed only for opening; reads get the usual blocking mode.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags != -1)
        ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::string ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    const UniqueFd fd = OpenRegularFile(path);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        throw FileError("无法读取文件“" + path.string() + "”：" + std::strerror(errno));
    const auto tooLarge = [&] {
        const std::string limit = maxBytes >= (1u << 20) ? std::to_string(maxBytes >> 20) + " MB"
                                                         : std::to_string(maxBytes) + " 字节";
        return FileError("文件“" + path.string() + "”太大（超过 " + limit + "）");
    };
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        throw tooLarge();
    // One byte more than the size tells a file that grew meanwhile.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    const long long got = ReadFull(fd.Get(), bytes.data(), bytes.size());
    if (got < 0)
        throw FileError("无法读取文件“" + path.string() + "”：" + std::strerror(errno));
    // With a cap and size of 10 the buffer holds 11 bytes; reading 11 shows growth past the cap.
    if (static_cast<std::uint64_t>(got) > maxBytes)
        throw tooLarge();
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

} // namespace zobu
