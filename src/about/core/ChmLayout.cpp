/*
 * Walks a CHM file from its header to the directory, its chunks and entries, and last the LZX
 * records, and returns a text for the first fault. The order matters, since each step relies on
 * bounds proved by the ones before it. ReadChunk collects the entries that the later checks search
 * and measure. The LZX records are checked only when some entry lies in the compressed section.
 * Numbers are read through Reader, which yields nullopt instead of passing the end of its bytes.
 */
#include "about/core/ChmLayout.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zobu {
namespace {

constexpr std::uint64_t kMaxChunk = 64 * 1024;
constexpr std::uint64_t kMaxName = 512; // chmlib's path buffer holds 512 bytes and a zero
constexpr std::string_view kControlData = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr std::string_view kContent = "::DataSpace/Storage/MSCompressed/Content";
// chmlib reads a compressed block into a buffer of the block length and this much more.
constexpr std::uint64_t kBlockSlack = 6144;
constexpr std::string_view kResetTable =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

// One file of the archive as the listing names it. Space 0 is the plain section, where start
// counts from the content offset; space 1 is the compressed section, where start counts in
// decompressed bytes.
struct Entry {
    std::string name;
    std::uint64_t space, start, length;
};

// Little-endian reads that fail past the end.
class Reader {
public:
    Reader(std::string_view bytes, std::uint64_t at) : bytes_(bytes), at_(at) {}
    // A failed read leaves the position where it was, so later reads of the same or a greater
    // width fail too. Callers rely on this: testing the last field of a run covers the fields
    // before it.
    std::optional<std::uint64_t> Le(int width)
    {
        // Subtracting on the right-hand side, after at_ is known to be in range, avoids a sum that
        // could wrap around.
        if (at_ > bytes_.size() || static_cast<std::uint64_t>(width) > bytes_.size() - at_)
            return std::nullopt;
        std::uint64_t v = 0;
        // Goes from the highest byte down, so the bytes 34 12 give 0x1234.
        for (int i = width - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(bytes_[at_ + static_cast<std::uint64_t>(i)]);
        at_ += static_cast<std::uint64_t>(width);
        return v;
    }
    // The directory's variable-length number: 7 bits a byte, high bit set on all but the last.
    std::optional<std::uint64_t> EncInt()
    {
        std::uint64_t v = 0;
        // Nine bytes carry 63 bits, so the value cannot overflow. For example 0x81 0x00 gives 1 <<
        // 7 | 0 = 128.
        for (int n = 0; n < 9 && at_ < bytes_.size(); ++n) {
            const auto b = static_cast<unsigned char>(bytes_[at_++]);
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return v;
        }
        return std::nullopt;
    }
    std::optional<std::string_view> Take(std::uint64_t n)
    {
        if (at_ > bytes_.size() || n > bytes_.size() - at_)
            return std::nullopt;
        const std::string_view s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }
    std::uint64_t At() const { return at_; }

private:
    std::string_view bytes_;
    std::uint64_t at_;
};

// Comparing start first keeps size - start from wrapping, and start + length is never formed.
bool Fits(std::uint64_t start, std::uint64_t length, std::uint64_t size) { return start <= size && length <= size - start; }

// The entries of one listing (PMGL) or index (PMGI) chunk; a fault text on failure.
std::string ReadChunk(std::string_view chunk, std::uint64_t chunks, std::vector<Entry>& entries)
{
    const bool listing = chunk.starts_with("PMGL");
    if (!listing && !chunk.starts_with("PMGI"))
        return {}; // chmlib skips chunks of other kinds
    Reader r(chunk, 4);
    const auto freeSpace = r.Le(4);
    const std::uint64_t header = listing ? 0x14 : 0x08;
    // The subtraction cannot wrap, because ChmLayoutFault accepts no chunk shorter than 0x20 bytes
    // and the larger header takes 0x14.
    if (!freeSpace || *freeSpace > chunk.size() - header)
        return "directory chunk with a bad free-space length";
    const std::uint64_t end = chunk.size() - *freeSpace;
    // Entries fill the space between the header and the free space at the chunk's end; cutting the
    // view at end makes an entry that strays into the free space fail.
    Reader e(chunk.substr(0, end), header);
    while (e.At() < end) {
        const auto nameLength = e.EncInt();
        if (!nameLength || *nameLength > kMaxName)
            return "directory entry with a bad name length";
        const auto name = e.Take(*nameLength);
        if (!name)
            return "directory entry runs past its chunk";
        if (listing) {
            const auto space = e.EncInt(), start = e.EncInt(), length = e.EncInt();
            if (!space || !start || !length)
                return "directory entry runs past its chunk";
            entries.push_back({std::string(*name), *space, *start, *length});
        } else {
            const auto child = e.EncInt();
            // The child is a chunk number, so it has to be below the chunk count.
            if (!child || *child >= chunks)
                return "index entry points outside the directory";
        }
    }
    return {};
}

const Entry* Find(const std::vector<Entry>& entries, std::string_view name)
{
    for (const Entry& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

// The reset table's block offsets into the compressed stream. chmlib reads block k from
// offset k up to offset k + 1 (the last up to the stream's end) into a buffer of the
// block length plus kBlockSlack, and checks neither. The table may hold one more offset
// than there are blocks: the stream's end.
std::string CheckBlockTable(std::string_view file, std::uint64_t table, std::uint64_t entries, std::uint64_t blocks,
    std::uint64_t compressed, std::uint64_t blockLength)
{
    std::vector<std::uint64_t> offsets;
    Reader r(file, table);
    for (std::uint64_t k = 0; k < entries; ++k) {
        const std::optional<std::uint64_t> offset = r.Le(8);
        // The first offset must be 0 and none may be smaller than the one before, so the
        // differences taken below cannot wrap. Equal neighbours pass here and are refused below if
        // they bound a block in use.
        if (!offset || *offset > compressed || (k == 0 && *offset != 0) || (k > 0 && *offset < offsets.back()))
            return "LZX block offsets out of order or past the stream's end";
        offsets.push_back(*offset);
    }
    for (std::uint64_t k = 0; k < blocks; ++k) {
        // With offsets 0, 9000 and 20000 and two blocks, block 1 ends at 20000; with only the
        // first two offsets it ends at the stream's length. A block length of 32768 allows up to
        // 32768 + 6144 = 38912 compressed bytes.
        const std::uint64_t end = k + 1 < entries ? offsets[k + 1] : compressed;
        if (end == offsets[k] || end - offsets[k] > blockLength + kBlockSlack)
            return "LZX block empty or longer than the decompression buffer";
    }
    return {};
}

// The LZX records of the compressed section, as chmlib reads them.
std::string CheckCompression(std::string_view file, std::uint64_t content, const std::vector<Entry>& entries)
{
    const Entry* control = Find(entries, kControlData);
    const Entry* reset = Find(entries, kResetTable);
    // Both records must be in the plain section, whose entries are already known to lie inside the
    // file, so the additions to content below stay in range.
    if (!control || !reset || control->space != 0 || reset->space != 0)
        return "compressed section without its control records";
    Reader c(file, content + control->start);
    const auto size = c.Le(4);
    const auto signature = c.Take(4);
    const auto version = c.Le(4), interval = c.Le(4), window = c.Le(4), perReset = c.Le(4);
    // The six fields take 0x18 bytes, so the length test keeps them inside the entry; Reader
    // itself only knows the end of the file. A present perReset proves that signature, version,
    // interval and window were read.
    if (control->length < 0x18 || !size || !perReset || *signature != "LZXC" || (*version != 1 && *version != 2))
        return "bad LZX control data";
    // Version 2 counts the window and interval in units of 0x8000: a stored 2 means 65536 bytes.
    // The masks keep the results to 32 bits.
    const std::uint64_t scale = *version == 2 ? 0x8000 : 1;
    const std::uint64_t windowSize = (*window * scale) & 0xFFFFFFFF, resetInterval = (*interval * scale) & 0xFFFFFFFF;
    const bool powerOfTwo = windowSize != 0 && (windowSize & (windowSize - 1)) == 0;
    // The window must be a power of two from 32 KiB to 2 MiB, which also makes windowSize / 2 a
    // valid divisor. An interval shorter than half the window gives a quotient of 0 and is
    // refused.
    if (!powerOfTwo || windowSize < (1u << 15) || windowSize > (1u << 21)
        || (resetInterval / (windowSize / 2) * *perReset & 0xFFFFFFFF) == 0)
        return "bad LZX window or reset interval";
    Reader t(file, content + reset->start);
    const auto tableVersion = t.Le(4), blocks = t.Le(4), unknown = t.Le(4), tableOffset = t.Le(4);
    const auto uncompressed = t.Le(8), compressed = t.Le(8), blockLength = t.Le(8);
    // The decoder copies each block out of its window: no block is longer than the window.
    if (reset->length < 0x28 || !blockLength || *tableVersion != 2 || *blockLength == 0 || *blockLength > windowSize
        || !unknown || !compressed
        || *tableOffset > reset->length || *blocks > (reset->length - *tableOffset) / 8)
        return "bad LZX reset table";
    for (const Entry& e : entries)
        if (e.space == 1 && !Fits(e.start, e.length, *uncompressed))
            return "compressed file beyond the end of its section";
    const Entry* stream = Find(entries, kContent);
    if (!stream || stream->space != 0 || *compressed > stream->length)
        return "compressed section beyond the end of the file";
    // Also guarantees that the table has an offset for each block counted below. For 70000 bytes
    // in blocks of 32768, the rounding up gives (70000 + 32767) / 32768 = 3 blocks, so the table
    // needs at least 3 offsets.
    if (*uncompressed > *blocks * *blockLength)
        return "LZX reset table with too few blocks";
    return CheckBlockTable(file, content + reset->start + *tableOffset, *blocks,
        (*uncompressed + *blockLength - 1) / *blockLength, *compressed, *blockLength);
}

} // namespace

std::string ChmLayoutFault(std::string_view file)
{
    Reader h(file, 0);
    const auto signature = h.Take(4);
    const auto version = h.Le(4), headerLength = h.Le(4);
    if (!signature || *signature != "ITSF" || !version || (*version != 2 && *version != 3) || !headerLength)
        return "not a CHM file";
    Reader s(file, 0x48);
    const auto dirOffset = s.Le(8), dirLength = s.Le(8);
    // Version 2 has no such field; the 0 only satisfies the test below, and its content starts
    // right after the directory.
    const auto dataOffset = *version == 3 ? s.Le(8) : std::optional<std::uint64_t>(0);
    if (!dirOffset || !dirLength || !dataOffset || !Fits(*dirOffset, *dirLength, file.size()))
        return "header points past the end of the file";
    const std::uint64_t content = *version == 3 ? *dataOffset : *dirOffset + *dirLength;

    Reader p(file, *dirOffset);
    const auto itsp = p.Take(4);
    const auto itspVersion = p.Le(4), itspLength = p.Le(4), unknown = p.Le(4), chunkSize = p.Le(4);
    Reader q(file, *dirOffset + 0x1C);
    const auto root = q.Le(4), head = q.Le(4), last = q.Le(4), unused = q.Le(4), chunks = q.Le(4);
    // head needs no test of its own, since chunks is read after it and would be missing too.
    if (!itsp || *itsp != "ITSP" || !itspVersion || *itspVersion != 1 || !itspLength || *itspLength != 0x54 || !unknown
        || !chunkSize || *chunkSize < 0x20 || *chunkSize > kMaxChunk || !root || !last || !unused || !chunks)
        return "bad directory header";
    // The root may be 0xFFFFFFFF, but the head must be a real chunk. This also refuses a directory
    // of zero chunks.
    if ((*root != 0xFFFFFFFF && *root >= *chunks) || *head >= *chunks)
        return "directory root outside the directory";
    const std::uint64_t first = *dirOffset + 0x54;
    // Proves that each chunk lies wholly inside the directory, and so inside the file, which the
    // substr calls below depend on.
    if (*chunks > (*dirLength - std::min<std::uint64_t>(*dirLength, 0x54)) / *chunkSize)
        return "directory chunks past the end of the directory";

    std::vector<Entry> entries;
    for (std::uint64_t k = 0; k < *chunks; ++k)
        if (std::string fault = ReadChunk(file.substr(first + k * *chunkSize, *chunkSize), *chunks, entries);
            !fault.empty())
            return fault;
    // chmlib lists files by following the listing chunks from the first: the chain
    // must stay inside the directory and end.
    std::uint64_t chunk = *head;
    for (std::uint64_t steps = 0; chunk != 0xFFFFFFFF; ++steps) {
        // A chain without repeats takes at most as many steps as there are chunks, so one more
        // step means a loop. The next chunk's number is at 0x10, which a chunk of at least 0x20
        // bytes always holds; that is why the result is used without a test.
        const std::string_view listing = file.substr(first + chunk * *chunkSize, *chunkSize);
        Reader next(listing, 0x10);
        if (steps >= *chunks || !listing.starts_with("PMGL"))
            return "listing chain leaves the directory";
        chunk = *next.Le(4);
        if (chunk != 0xFFFFFFFF && chunk >= *chunks)
            return "listing chain leaves the directory";
    }
    bool compressed = false;
    for (const Entry& e : entries) {
        if (e.space > 1)
            return "directory entry in an unknown section";
        compressed = compressed || e.space == 1;
        // content is compared first so that file.size() - content cannot wrap.
        if (e.space == 0 && (content > file.size() || !Fits(e.start, e.length, file.size() - content)))
            return "file truncated: " + e.name + " runs past its end";
    }
    return compressed ? CheckCompression(file, content, entries) : std::string();
}

} // namespace zobu
