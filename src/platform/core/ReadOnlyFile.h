#pragma once
// A data file opened read-only for reads at any offset. Lookups on the code tables,
// the glyph font and the key rectangles read records straight from the file: the file
// is mapped into memory (pages come in on demand), never copied or cached by us.
// A read never goes past the current end of the file: a file that shrinks while open
// gives short reads, not a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace zobu {

class ReadOnlyFile {
public:
    // Throws FileError when the file cannot be opened.
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The file's size now (0 when it cannot be found out).
    std::uint64_t Size() const;

    // Copies up to dst.size() bytes from offset into dst; returns how many it copied,
    // fewer at the end of the file, 0 past it or on a read error.
    std::size_t ReadAt(std::uint64_t offset, std::span<char> dst) const;

private:
    void Close() noexcept;

    int fd_ = -1;
    const char* map_ = nullptr;
    std::size_t mapSize_ = 0;
    // The part of the mapping that lies inside the file as last seen by Size().
    mutable std::size_t safeSize_ = 0;
};

// Writes bytes as the whole new content of path; throws FileError on failure.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace zobu
