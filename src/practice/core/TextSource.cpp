#include "practice/core/TextSource.h"

#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"
#include "practice/core/Random.h"
#include "practice/core/Score.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace zobu {

TextSource::TextSource(const std::filesystem::path& path)
{
    OpenRegularFile(path); // refuses a device or a pipe before the stream opens it
    if (!file_.open(path, std::ios::in | std::ios::binary))
        throw FileError("Cannot open file \"" + path.string() + "\". " + std::strerror(errno));
    const auto end = file_.pubseekoff(0, std::ios::end, std::ios::in);
    size_ = end < 0 ? 0 : static_cast<std::uint64_t>(end);
    seek(0);
}

std::uint64_t TextSource::position()
{
    const auto pos = file_.pubseekoff(0, std::ios::cur, std::ios::in);
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

void TextSource::seek(std::uint64_t offset)
{
    file_.pubseekpos(static_cast<std::streamoff>(offset), std::ios::in);
}

int TextSource::readByte()
{
    const auto c = file_.sbumpc();
    return c == std::filebuf::traits_type::eof() ? -1 : static_cast<unsigned char>(c);
}

std::uint64_t RandomStartOffset(std::uint64_t size, std::uint32_t r)
{
    if (size == 0)
        return 0;
    std::uint64_t offset = r % size;
    if (offset % 2 == 1 && offset < size)
        ++offset;
    return offset;
}

TextSource OpenTextSource(const std::filesystem::path& path, bool random)
{
    TextSource source(path);
    if (random && source.size() != 0)
        source.seek(RandomStartOffset(source.size(), NextRandom()));
    return source;
}

namespace {

// Reads the practice text byte by byte as a ring, CR and LF skipped.
class KeptBytes {
public:
    explicit KeptBytes(TextSource& source) : source_(source) {}

    // The next byte to keep; -1 when a whole pass over the file found none.
    int Next()
    {
        for (;;) {
            int c = source_.readByte();
            if (c < 0) {
                // Wraps to the start since the last kept byte: a second one means a
                // whole pass over the file found nothing to keep.
                if (++wrapsSinceKept_ > 1)
                    return -1;
                source_.seek(0);
                c = source_.readByte();
                if (c < 0)
                    return -1;
            }
            if (c == '\r' || c == '\n')
                continue;
            wrapsSinceKept_ = 0;
            return c;
        }
    }

private:
    TextSource& source_;
    int wrapsSinceKept_ = 0;
};

bool IsBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool EndsSentence(int c)
{
    return c == '.' || c == '!' || c == '?';
}

// What may follow the end of a sentence before the space: closing quotes and brackets.
bool ClosesSentence(int c)
{
    return c == '"' || c == '\'' || c == ')' || c == ']';
}

} // namespace

std::string ReadTextChars(TextSource& source, std::size_t count)
{
    std::string result;
    result.reserve(count);
    KeptBytes bytes(source);
    while (result.size() < count) {
        const int c = bytes.Next();
        if (c < 0)
            break;
        result.push_back(static_cast<char>(c));
    }
    return result;
}

std::string ReadTextLine(TextSource& source, std::size_t count)
{
    std::string line;
    std::vector<std::uint64_t> after; // the position after each byte of the line
    KeptBytes bytes(source);
    while (line.size() < count) {
        const int c = bytes.Next();
        if (c < 0)
            break;
        line.push_back(static_cast<char>(c));
        after.push_back(source.position());
    }
    if (line.empty() || line.size() < count || IsBlank(static_cast<unsigned char>(line.back())))
        return line;
    // After the last space that follows a word; spaces that begin the line are no break.
    std::size_t cut = line.find_last_of(" \t");
    cut = cut == std::string::npos || line.find_first_not_of(" \t") > cut ? 0 : cut + 1;
    if (cut == 0) { // one word longer than the line
        cut = line.size();
        if (cut > 1 && ClassifyBytes(line)[cut - 1] == ByteClass::Lead)
            --cut;
    }
    line.resize(cut);
    source.seek(after[cut - 1]);
    return line;
}

void SeekWordStart(TextSource& source, bool sentence)
{
    const std::uint64_t start = source.position();
    if (start == 0 || start >= source.size()) {
        source.seek(0);
        return;
    }
    source.seek(start - 1); // a space before the place makes the place a start of a word
    bool afterBlank = false;    // a space since the last byte of a word
    bool sentenceEnded = false; // the last word ends a sentence
    for (;;) {
        const int c = source.readByte();
        if (c < 0) { // past the end: the start of the file starts everything
            source.seek(0);
            return;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (IsBlank(c)) {
            afterBlank = true;
            continue;
        }
        if (afterBlank && (!sentence || sentenceEnded)) {
            source.seek(source.position() - 1);
            return;
        }
        afterBlank = false;
        if (EndsSentence(c))
            sentenceEnded = true;
        else if (!ClosesSentence(c))
            sentenceEnded = false;
    }
}

void SeekPieceStart(TextSource& source)
{
    const std::uint64_t start = source.position();
    source.seek(0);
    // Characters from the start of the file: the byte classes are decided there.
    bool afterLineEnd = true; // the file's start or a line end, blanks aside, before
    bool afterBreak = true;   // that, or a full-width space
    for (std::uint64_t at = 0; at < source.size();) {
        const int lead = source.readByte();
        if (lead < 0)
            break;
        int trail = -1;
        if (lead >= 0x81 && lead <= 0xFE && at + 1 < source.size())
            trail = source.readByte();
        const bool lineEnd = lead == '\r' || lead == '\n';
        const bool wideSpace = lead == 0xA1 && trail == 0xA1;
        const bool blank = IsBlank(lead) || wideSpace;
        const bool titleMark = lead == 0xA1 && trail == 0xB6; // 《
        const bool pieceStart = (afterLineEnd && !lineEnd && !blank) || (afterBreak && titleMark);
        if (pieceStart && at >= start) {
            source.seek(at);
            return;
        }
        afterLineEnd = lineEnd || (afterLineEnd && blank);
        afterBreak = lineEnd || wideSpace || (afterBreak && blank);
        at += trail < 0 ? 1 : 2;
    }
    source.seek(0);
}

} // namespace zobu

namespace zobu {

std::string ReadTextStart(const std::filesystem::path& path, std::size_t maxBytes)
{
    try {
        const UniqueFd fd = OpenRegularFile(path);
        std::string bytes(maxBytes, '\0');
        const long long got = ReadFull(fd.Get(), bytes.data(), bytes.size());
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace zobu
