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

// The next screen line of at most count bytes, read as ReadTextChars does but broken
// after the last space that fits, so that no word is cut and the line ends with the
// space that follows its last word. A word longer than the line is cut at the line's
// end (before a double-byte character that does not fit whole). The source stays
// positioned after the line.
std::string ReadTextLine(TextSource& source, std::size_t count);

// Moves a source opened at a random place on to the next start of a word, or with
// sentence of a sentence (a word after one that ends with . ! or ?, closing quotes and
// brackets aside). The start of the file is both; reading on past the end of the file
// finds it.
void SeekWordStart(TextSource& source, bool sentence);

// Moves a source opened at a random place on to the next start of a piece of a Chinese
// text: its title mark "《" after a full-width space, or the first character after a
// line end. The start of the file is the first piece; past the last piece the source
// goes back to it. Characters are told apart from the start of the file.
void SeekPieceStart(TextSource& source);

// Up to maxBytes bytes from the start of a practice text, for lessons that take their
// words or characters from it; empty when it cannot be read.
std::string ReadTextStart(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace zobu
