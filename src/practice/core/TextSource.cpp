#include "practice/core/TextSource.h"

#include "platform/core/Errors.h"
#include "platform/core/RegularFile.h"
#include "practice/core/Random.h"

#include <cerrno>
#include <cstring>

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

std::string ReadTextChars(TextSource& source, std::size_t count)
{
    std::string result;
    result.reserve(count);
    // Wraps to the start since the last kept byte: a second one means a whole pass
    // over the file found nothing to keep.
    int wrapsSinceKept = 0;
    while (result.size() < count) {
        int c = source.readByte();
        if (c < 0) {
            if (++wrapsSinceKept > 1)
                break;
            source.seek(0);
            c = source.readByte();
            if (c < 0)
                break;
        }
        if (c == '\r' || c == '\n')
            continue;
        result.push_back(static_cast<char>(c));
        wrapsSinceKept = 0;
    }
    return result;
}

} // namespace zobu
