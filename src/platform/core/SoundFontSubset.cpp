/*
 * Cuts a SoundFont down to the wanted presets and serves the result as one seekable stream. Open
 * walks the file's chunks and has SubsetPresets rebuild the preset section with new index numbers.
 * The stream then has three parts: head_ in memory, the sample chunk left in the file, and tail_
 * in memory. Read joins them at pos_, which Seek moves. The samples are kept whole, so sample
 * headers and sample indexes stay as they were.
 */
#include "platform/core/SoundFontSubset.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace zobu {
namespace {

// Goes from the last byte down, so the first ends up lowest: 34 12 gives 0x1234. The caller must
// keep at + size within bytes, and size at most 4.
std::uint32_t Le(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void PutLe(std::string& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void SetLe16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The size field leaves out the padding byte: a body of 3 bytes gives 4 + 4 + 3 + 1 = 12 bytes
// with 3 as its size.
std::string Chunk(std::string_view id, std::string_view body)
{
    std::string out(id);
    PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

// The records of one sub-chunk of the preset section.
struct Records {
    std::string_view data;
    std::size_t size = 1;
    std::size_t Count() const { return data.size() / size; }
    std::string_view At(std::size_t i) const { return data.substr(i * size, size); }
    std::uint32_t Field(std::size_t i, std::size_t offset) const { return Le(data, i * size + offset, 2); }
};

// One level of the preset section: headers (phdr or inst), their zones (bags), and the
// generators and modulators of the zones. The last record of each is the terminal one.
struct Level {
    Records headers, bags, mods, gens;
    std::size_t bagField; // where a header holds its first zone

    // Add reads records by these indexes without further checks. Indexes that never fall, with the
    // last one inside the next table, keep each zone, generator and modulator range in bounds.
    bool Valid() const
    {
        if (headers.Count() < 1 || bags.Count() < 1 || mods.Count() < 1 || gens.Count() < 1)
            return false;
        for (std::size_t i = 0; i + 1 < headers.Count(); ++i)
            if (headers.Field(i, bagField) > headers.Field(i + 1, bagField))
                return false;
        for (std::size_t b = 0; b + 1 < bags.Count(); ++b)
            if (bags.Field(b, 0) > bags.Field(b + 1, 0) || bags.Field(b, 2) > bags.Field(b + 1, 2))
                return false;
        return headers.Field(headers.Count() - 1, bagField) < bags.Count()
            && bags.Field(bags.Count() - 1, 0) < gens.Count() && bags.Field(bags.Count() - 1, 2) < mods.Count();
    }
};

// The kept headers of a level with their zones, renumbered; link renumbers a generator
// that points into the level below (instrument of a preset zone).
struct LevelOut {
    std::string headers, bags, mods, gens;

    // header must not be the terminal record, because the next header tells where its zones end:
    // first zones 3 and 5 mean zones 3 and 4.
    void Add(const Level& in, std::size_t header, const std::function<void(std::string& gen)>& link)
    {
        std::string record(in.headers.At(header));
        // The zones written so far, at 4 bytes each, give the number of this header's first new
        // zone.
        SetLe16(record, in.bagField, static_cast<std::uint32_t>(bags.size() / 4));
        headers += record;
        for (std::size_t b = in.headers.Field(header, in.bagField); b < in.headers.Field(header + 1, in.bagField); ++b) {
            // A zone holds its first generator and first modulator, so both are written before the
            // zone's own records are added.
            PutLe(bags, static_cast<std::uint32_t>(gens.size() / 4), 2);
            PutLe(bags, static_cast<std::uint32_t>(mods.size() / 10), 2);
            for (std::size_t g = in.bags.Field(b, 0); g < in.bags.Field(b + 1, 0); ++g) {
                std::string gen(in.gens.At(g));
                link(gen);
                gens += gen;
            }
            for (std::size_t m = in.bags.Field(b, 2); m < in.bags.Field(b + 1, 2); ++m)
                mods += in.mods.At(m);
        }
    }

    // The terminal records, then the four sub-chunks.
    std::string Finish(const Level& in, const char* const ids[4])
    {
        // The terminal header keeps its other fields; its zone index closes the last kept header's
        // range. Call this once, after the last Add, as it appends to the same strings.
        std::string last(in.headers.At(in.headers.Count() - 1));
        SetLe16(last, in.bagField, static_cast<std::uint32_t>(bags.size() / 4));
        headers += last;
        PutLe(bags, static_cast<std::uint32_t>(gens.size() / 4), 2);
        PutLe(bags, static_cast<std::uint32_t>(mods.size() / 10), 2);
        mods += std::string(10, '\0');
        gens += std::string(4, '\0');
        return Chunk(ids[0], headers) + Chunk(ids[1], bags) + Chunk(ids[2], mods) + Chunk(ids[3], gens);
    }
};

constexpr std::uint32_t kInstrumentGen = 41;

} // namespace

// Gives an empty string when the section is malformed. A good one is never empty, even with no
// preset kept, since the terminal records are still written.
std::string SubsetPresets(std::string_view pdta, const MidiPrograms& wanted)
{
    std::map<std::string, std::string_view, std::less<>> parts;
    for (std::size_t at = 0; at + 8 <= pdta.size();) {
        const std::uint32_t size = Le(pdta, at + 4, 4);
        // The loop condition leaves at least 8 bytes after at, so this subtraction cannot wrap.
        if (size > pdta.size() - at - 8)
            return {};
        parts[std::string(pdta.substr(at, 4))] = pdta.substr(at + 8, size);
        at += 8 + size + (size % 2);
    }
    auto records = [&](const char* id, std::size_t size) {
        // Cuts off an incomplete last record: 100 bytes of 38-byte records leave 76. A missing
        // sub-chunk has no records and is refused by the checks below.
        const auto it = parts.find(id);
        return Records{it == parts.end() ? std::string_view() : it->second.substr(0, it->second.size() / size * size),
                       size};
    };
    const Level presets{records("phdr", 38), records("pbag", 4), records("pmod", 10), records("pgen", 4), 24};
    const Level instruments{records("inst", 22), records("ibag", 4), records("imod", 10), records("igen", 4), 20};
    const Records samples = records("shdr", 46);
    if (!presets.Valid() || !instruments.Valid() || samples.Count() < 1)
        return {};

    LevelOut presetOut, instrumentOut;
    std::map<std::uint32_t, std::uint32_t> newInstrument; // old index -> new
    std::vector<std::uint32_t> keptInstruments;
    bool damaged = false;
    for (std::size_t p = 0; p + 1 < presets.headers.Count(); ++p) {
        const std::uint32_t program = presets.headers.Field(p, 20);
        const std::uint32_t bank = presets.headers.Field(p, 22);
        // Bank 128 holds the drum kits. A wanted melodic program is kept in each other bank that
        // has it.
        const auto& programs = bank == 128 ? wanted.drums : wanted.melodic;
        if (!programs.contains(static_cast<int>(program)))
            continue;
        presetOut.Add(presets, p, [&](std::string& gen) {
            if (Le(gen, 0, 2) != kInstrumentGen)
                return;
            const std::uint32_t old = Le(gen, 2, 2);
            // The last instrument header is the terminal one, so an index must stay below it. The
            // callback cannot stop the copying, so it sets a flag that discards the result later.
            if (old + 1 >= instruments.headers.Count()) {
                damaged = true;
                return;
            }
            // New numbers follow first use, and emplace keeps one already given: instruments 7, 2,
            // 7 become 0, 1, 0, and the shared one is copied once.
            const auto [it, added] = newInstrument.emplace(old, static_cast<std::uint32_t>(keptInstruments.size()));
            if (added)
                keptInstruments.push_back(old);
            SetLe16(gen, 2, it->second);
        });
    }
    // Added in the order of their new numbers, so each lands at the index the preset zones now
    // hold.
    for (const std::uint32_t old : keptInstruments)
        instrumentOut.Add(instruments, old, [](std::string&) {});
    if (damaged)
        return {};
    static const char* const presetIds[4] = {"phdr", "pbag", "pmod", "pgen"};
    static const char* const instrumentIds[4] = {"inst", "ibag", "imod", "igen"};
    return presetOut.Finish(presets, presetIds) + instrumentOut.Finish(instruments, instrumentIds)
        + Chunk("shdr", samples.data);
}

std::optional<SoundFontSubset> SoundFontSubset::Open(const std::filesystem::path& file, const MidiPrograms& wanted)
{
    SoundFontSubset subset;
    subset.file_ = file;
    subset.fd_ = UniqueFd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!subset.fd_.Valid())
        return std::nullopt;
    const off_t fileSize = ::lseek(subset.fd_.Get(), 0, SEEK_END);
    auto readAt = [&](std::uint64_t at, std::uint64_t count) -> std::optional<std::string> {
        constexpr std::uint64_t kMaxPart = 64 << 20;
        // at is compared with the file size before it is subtracted, so the difference cannot
        // wrap. The cap limits what is held in memory; the sample chunk does not go through here.
        if (count > kMaxPart || at > static_cast<std::uint64_t>(fileSize) || count > fileSize - at)
            return std::nullopt;
        std::string bytes(count, '\0');
        if (::pread(subset.fd_.Get(), bytes.data(), count, static_cast<off_t>(at)) != static_cast<ssize_t>(count))
            return std::nullopt;
        return bytes;
    };
    const auto riff = readAt(0, 12);
    if (fileSize < 12 || !riff || riff->substr(0, 4) != "RIFF" || riff->substr(8, 4) != "sfbk")
        return std::nullopt;
    std::optional<std::string> info, pdta;
    bool samples = false;
    for (std::uint64_t at = 12; at + 12 <= static_cast<std::uint64_t>(fileSize);) {
        const auto header = readAt(at, 12);
        if (!header)
            return std::nullopt;
        const std::uint64_t size = Le(*header, 4, 4);
        const std::uint64_t whole = 8 + size + (size % 2);
        if (header->substr(0, 4) == "LIST" && size >= 4) {
            const std::string type = header->substr(8, 4);
            // INFO counts only before the samples, sdta only after INFO and pdta only after sdta,
            // the order in which the stream puts them out.
            if (type == "INFO" && !samples)
                info = readAt(at, std::min<std::uint64_t>(whole, fileSize - at));
            else if (type == "sdta" && info && !samples) {
                // Only the place of the chunk is noted, with its 8-byte header. A chunk said to
                // run past the end of the file is cut there.
                subset.samplesOffset_ = at;
                subset.samplesSize_ = std::min<std::uint64_t>(whole, fileSize - at);
                samples = true;
            } else if (type == "pdta" && samples)
                pdta = readAt(at + 12, size - 4);
        }
        at += whole;
    }
    if (!info || !pdta)
        return std::nullopt;
    const std::string presets = SubsetPresets(*pdta, wanted);
    if (presets.empty())
        return std::nullopt;
    // The tail comes first because the RIFF size needs its length. That size counts everything
    // after its own field: 4 for "sfbk", then 100 + 1000 + 200 bytes of parts give 1304.
    subset.tail_ = Chunk("LIST", "pdta" + presets);
    subset.head_ = "RIFF";
    PutLe(subset.head_, static_cast<std::uint32_t>(4 + info->size() + subset.samplesSize_ + subset.tail_.size()), 4);
    subset.head_ += "sfbk" + *info;
    return subset;
}

// Makes a second reader with its own descriptor, without taking over pos_. The offsets are reused
// unchecked, so the file must still be laid out as it was at Open.
std::optional<SoundFontSubset> SoundFontSubset::Reopen() const
{
    SoundFontSubset copy;
    copy.file_ = file_;
    copy.fd_ = UniqueFd(::open(file_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!copy.fd_.Valid())
        return std::nullopt;
    copy.head_ = head_;
    copy.samplesOffset_ = samplesOffset_;
    copy.samplesSize_ = samplesSize_;
    copy.tail_ = tail_;
    return copy;
}

bool SoundFontSubset::Read(void* buffer, std::uint64_t count)
{
    // Reads the full count or fails, with no short reads. pos_ never passes Size(), so the
    // subtraction cannot wrap.
    if (count > Size() - pos_)
        return false;
    auto* out = static_cast<char*>(buffer);
    while (count > 0) {
        std::uint64_t n = 0;
        // Each turn copies from one part only. With a head of 100 bytes and pos_ at 90, a read of
        // 30 takes 10 from the head and then 20 from the samples.
        if (pos_ < head_.size()) {
            n = std::min<std::uint64_t>(count, head_.size() - pos_);
            std::memcpy(out, head_.data() + pos_, n);
        } else if (const std::uint64_t in = pos_ - head_.size(); in < samplesSize_) {
            n = std::min<std::uint64_t>(count, samplesSize_ - in);
            if (::pread(fd_.Get(), out, n, static_cast<off_t>(samplesOffset_ + in)) != static_cast<ssize_t>(n))
                return false;
        } else {
            n = count;
            std::memcpy(out, tail_.data() + (in - samplesSize_), n);
        }
        out += n;
        pos_ += n;
        count -= n;
    }
    return true;
}

// An origin other than SEEK_SET or SEEK_CUR counts from the end. The exact end is allowed, and a
// refused target leaves pos_ unchanged.
bool SoundFontSubset::Seek(std::int64_t offset, int origin)
{
    const std::int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<std::int64_t>(pos_)
                                                                          : static_cast<std::int64_t>(Size());
    if (offset < -base || base + offset > static_cast<std::int64_t>(Size()))
        return false;
    pos_ = static_cast<std::uint64_t>(base + offset);
    return true;
}

} // namespace zobu
