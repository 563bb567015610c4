#pragma once
// A data file opened read-only for reads at any offset. Lookups on the code tables,
// the glyph font and the key rectangles read records straight from the file: the file
// is mapped into memory (pages come in on demand), never copied or cached by us.
// A file that shrinks while open gives short reads, not a fault.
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

    // The file for several reads in a row (one search) without asking the system for
    // its size each time: the mapped part when the file was mapped, its size now when not.
    // Reads stay within that size.
    class Snapshot {
    public:
        std::uint64_t Size() const { return size_; }
        std::size_t ReadAt(std::uint64_t offset, std::span<char> dst) const { return file_->ReadWithin(size_, offset, dst); }

    private:
        friend class ReadOnlyFile;
        Snapshot(const ReadOnlyFile* file, std::uint64_t size) : file_(file), size_(size) {}
        const ReadOnlyFile* file_;
        std::uint64_t size_;
    };
    Snapshot Now() const { return {this, map_ ? mapSize_ : Size()}; }

private:
    void Close() noexcept;
    std::size_t ReadWithin(std::uint64_t size, std::uint64_t offset, std::span<char> dst) const;

    int fd_ = -1;
    const char* map_ = nullptr;
    std::size_t mapSize_ = 0;
};

// Writes bytes as the whole new content of path; throws FileError on failure.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace zobu
