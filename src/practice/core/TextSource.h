#pragma once
// Practice texts: code page 936 bytes read as a ring, CR and LF skipped.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace zobu {

// A practice text file opened read-only, positioned somewhere inside it.
class TextSource {
public:
    // Throws FileError when the file cannot be opened.
    explicit TextSource(const std::filesystem::path& path);

    std::uint64_t size() const { return size_; }
    std::uint64_t position();
    void seek(std::uint64_t offset);

    // The byte at the position, advancing past it; -1 at the end or on a read error.
    int readByte();

private:
    std::filebuf file_;
    std::uint64_t size_ = 0;
};

// Where a random start begins for a draw r of the generator: r mod size, moved on
// to the next even offset when odd. It may equal size (reading then wraps).
std::uint64_t RandomStartOffset(std::uint64_t size, std::uint32_t r);

// Opens a practice text at its start, or at a random even offset drawn from the
// process's generator.
TextSource OpenTextSource(const std::filesystem::path& path, bool random);

// The next count bytes of practice text, CR and LF skipped, continuing at the start
// of the file after its end. A file that is empty or holds only CR and LF yields
// fewer bytes (none) instead of reading forever.
std::string ReadTextChars(TextSource& source, std::size_t count);

} // namespace zobu
