/*
 * Gives each descriptor one owner, with -1 meaning none, and loops over read and write until the
 * whole buffer is done.
 */
#include "platform/core/UniqueFd.h"

#include <unistd.h>

#include <cerrno>

namespace zobu {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // Without this test, moving an object onto itself would close its own descriptor.
    if (this != &other) {
        Reset();
        fd_ = other.Release();
    }
    return *this;
}

int UniqueFd::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::Reset()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool UniqueFd::Close()
{
    if (fd_ < 0)
        return true;
    // Release comes first so that the destructor cannot close the same number again, which may by
    // then belong to another file.
    const int rc = ::close(Release());
    return rc == 0;
}

long long ReadFull(int fd, void* data, std::size_t size)
{
    auto* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file is no error: the caller sees it as a count below size.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

bool WriteFull(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A short write moves on by n, so the next call sends only the rest.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace zobu
