/*
 * Reads a file at given offsets, from a memory mapping where that covers the request and through
 * pread otherwise. The object owns both the descriptor and the mapping, and Close releases them
 * for the destructor and for move assignment. The mapping keeps the length the file had when
 * opened, while Size asks the system each time, so bytes appended later are still reachable.
 * WriteFileBytes stands apart and replaces a file's whole content.
 */
#include "platform/core/ReadOnlyFile.h"

#include "platform/core/Errors.h"
#include "platform/core/MappedCopy.h"
#include "platform/core/RegularFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

namespace zobu {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path)
{
    fd_ = OpenRegularFile(path).Release();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        Close();
        throw FileError("Cannot open file \"" + path.string() + "\". " + std::strerror(errno));
    }
    // A mapping of length zero is an error, so an empty file gets none. A failed mapping is not
    // fatal either: mapSize_ stays 0 and reads go through pread.
    if (st.st_size > 0) {
        void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_SHARED, fd_, 0);
        if (p != MAP_FAILED) {
            map_ = static_cast<const char*>(p);
            mapSize_ = static_cast<std::size_t>(st.st_size);
        }
    }
}

ReadOnlyFile::~ReadOnlyFile() { Close(); }

// Leaves the source with no descriptor and no mapping, so its destructor releases nothing.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), map_(std::exchange(other.map_, nullptr)),
      mapSize_(std::exchange(other.mapSize_, 0))
{
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        map_ = std::exchange(other.map_, nullptr);
        mapSize_ = std::exchange(other.mapSize_, 0);
    }
    return *this;
}

void ReadOnlyFile::Close() noexcept
{
    if (map_)
        ::munmap(const_cast<char*>(map_), mapSize_);
    if (fd_ >= 0)
        ::close(fd_);
    map_ = nullptr;
    mapSize_ = 0;
    fd_ = -1;
}

std::uint64_t ReadOnlyFile::Size() const
{
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size < 0)
        return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<char> dst) const
{
    return ReadWithin(Size(), offset, dst);
}

// Takes the size from the caller, so several reads can be held to one size. Returns the bytes
// copied, which may be fewer than dst holds.
std::size_t ReadOnlyFile::ReadWithin(std::uint64_t size, std::uint64_t offset, std::span<char> dst) const
{
    if (fd_ < 0 || offset >= size)
        return 0;
    // With size 100, offset 90 and room for 32 bytes, 10 are wanted. The subtraction cannot wrap
    // because offset is below size here.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(dst.size(), size - offset));
    // A request reaching past the mapping goes to pread as a whole: with 4096 bytes mapped, 200
    // bytes at 4000 end at 4200. A failed copy counts as nothing read.
    if (offset + want <= mapSize_)
        return CopyFromMapping(dst.data(), map_ + offset, want) ? want : 0;
    std::size_t done = 0;
    while (done < want) {
        const ssize_t n = ::pread(fd_, dst.data() + done, want - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of a file that has become shorter, a negative value an error; both end
        // in a short count.
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show only now; the check below must
    // come after it.
    if (out)
        out.close();
    if (!out)
        throw FileError("Cannot write file \"" + path.string() + "\"");
}

} // namespace zobu
