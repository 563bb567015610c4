/*
 * Walks the bytes of a MIDI file without playing them and names the first fault as a short phrase,
 * an empty string meaning none. ScanMidi reads the header, steps from chunk to chunk by their
 * stated lengths and hands the slice of each track to CheckTrack, which decodes its events through
 * a Reader. The note count runs across the tracks, so silence is reported only after the last
 * announced track. One walk serves two callers: MidiFault keeps the fault and drops the programs,
 * ProgramsOfMidi does the reverse.
 */
#include "platform/core/MidiCheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>

namespace zobu {
namespace {

// Reads bytes of a chunk; every read is checked against the chunk's end.
struct Reader {
    std::string_view data;
    // Never passes data.size(): Byte stops at the end and Skip checks first, so data.size() - pos
    // cannot wrap around.
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= data.size(); }
    std::optional<std::uint8_t> Byte()
    {
        if (AtEnd())
            return std::nullopt;
        return static_cast<std::uint8_t>(data[pos++]);
    }
    // Reads the most significant byte first: 00 00 01 E0 gives 480. The result holds four bytes at
    // most. After a failed read the bytes already taken stay consumed, so later reads fail too.
    std::optional<std::uint32_t> BigEndian(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto b = Byte();
            if (!b)
                return std::nullopt;
            value = (value << 8) | *b;
        }
        return value;
    }
    // A variable-length number: at most four bytes of seven bits.
    std::optional<std::uint32_t> Variable()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = Byte();
            if (!b)
                return std::nullopt;
            // Seven bits are added per byte, and a clear top bit ends the number: 81 48 gives 1,
            // then 1 * 128 + 72 = 200.
            value = (value << 7) | (*b & 0x7F);
            if (!(*b & 0x80))
                return value;
        }
        return std::nullopt;
    }
    bool Skip(std::uint32_t count)
    {
        // Compares with what is left instead of adding to pos, so a huge count from the file
        // cannot overflow the test.
        if (count > data.size() - pos)
            return false;
        pos += count;
        return true;
    }
};

// How many data bytes follow a status byte. Program change (C0) and channel pressure (D0) carry
// one, the other channel messages two; in the F0 group it depends on the whole byte.
int DataBytes(std::uint8_t status)
{
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 1;
    case 0xF0:
        return status == 0xF2 ? 2 : (status == 0xF1 || status == 0xF3) ? 1 : 0;
    default:
        return 2;
    }
}

// Checks the events of one track; counts its notes and notes its program changes.
std::string CheckTrack(std::string_view track, int& notes, MidiPrograms* programs)
{
    Reader r{track};
    // The last status byte seen, kept for events that leave theirs out; 0 means none yet, which no
    // real status can be since those have the top bit set.
    std::uint8_t status = 0;
    while (!r.AtEnd()) {
        if (!r.Variable())
            return "a damaged time";
        const auto first = r.Byte();
        if (!first)
            return "an event is cut off";
        if (*first == 0xFF || *first == 0xF0 || *first == 0xF7) {
            const bool meta = *first == 0xFF;
            const auto type = meta ? r.Byte() : std::optional<std::uint8_t>(0);
            // An absent type leaves the length absent as well, so one test below covers a cut in
            // the type, the length or the body.
            const auto length = type ? r.Variable() : std::nullopt;
            if (!length || !r.Skip(*length))
                return "an event is cut off";
            if (meta && *type == 0x2F)
                return {}; // end of track
            continue;
        }
        std::uint8_t data0;
        if (*first & 0x80) {
            status = *first;
            const auto b = DataBytes(status) > 0 ? r.Byte() : std::optional<std::uint8_t>(0);
            if (!b)
                return "an event is cut off";
            data0 = *b;
        } else if (status == 0) {
            return "an event without a status";
        } else {
            // Running status: in 90 3C 40 00 3E 40 the second event, after its time 00, starts
            // with 3E, which is already its first data byte under status 90.
            data0 = *first;
        }
        if (DataBytes(status) == 2) {
            const auto data1 = r.Byte();
            if (!data1 || (*data1 & 0x80))
                return "a damaged event";
            // A note-on with velocity 0 is a note-off by the MIDI convention, so it does not count
            // as a note to play.
            if ((status & 0xF0) == 0x90 && *data1 > 0)
                ++notes;
        }
        if (data0 & 0x80)
            return "a damaged event";
        if (programs && (status & 0xF0) == 0xC0) {
            // Channels are numbered from 0 in the status byte, so C9 is a program change on
            // channel 10, the drums.
            constexpr int kDrumChannel = 9;
            ((status & 0x0F) == kDrumChannel ? programs->drums : programs->melodic).insert(data0);
        }
    }
    // Reached when the last event ends exactly at the chunk's end; a track without an end-of-track
    // event is accepted.
    return {};
}

} // namespace

bool LooksLikeMidi(std::string_view bytes) { return bytes.substr(0, 4) == "MThd"; }

namespace {

std::string ScanMidi(std::string_view bytes, MidiPrograms* programs)
{
    Reader file{bytes};
    if (!LooksLikeMidi(bytes) || !file.Skip(4))
        return "not a MIDI file";
    const auto headerLength = file.BigEndian(4);
    // Limited to the header's stated length, so a short header cannot borrow its fields from the
    // chunk behind it.
    Reader header{bytes.substr(file.pos, headerLength.value_or(0))};
    const auto format = header.BigEndian(2);
    const auto tracks = header.BigEndian(2);
    const auto division = header.BigEndian(2);
    // The three fields are read in order, so a present division proves that format and tracks are
    // present and may be dereferenced. Skipping the stated length also passes over extra bytes of
    // a header longer than six.
    if (!headerLength || *headerLength < 6 || !file.Skip(*headerLength) || !division || *format > 2 ||
        *tracks == 0 || *division == 0)
        return "a damaged MIDI header";

    int notes = 0;
    // Only MTrk chunks advance the count; chunks of another kind are stepped over, and whatever
    // follows the last announced track is not looked at.
    for (std::uint32_t found = 0; found < *tracks;) {
        if (file.AtEnd())
            return "fewer tracks than the header announces";
        const std::string_view id = bytes.substr(file.pos, 4);
        const auto length = file.Skip(4) ? file.BigEndian(4) : std::nullopt;
        if (!length || *length > bytes.size() - file.pos)
            return "a track is cut off";
        if (id == "MTrk") {
            ++found;
            if (std::string fault = CheckTrack(bytes.substr(file.pos, *length), notes, programs); !fault.empty())
                return fault;
        }
        file.Skip(*length);
    }
    return notes > 0 ? std::string() : "no notes to play";
}

} // namespace

std::string MidiFault(std::string_view bytes) { return ScanMidi(bytes, nullptr); }

std::string ReadMidiFile(const std::filesystem::path& file)
{
    constexpr std::uintmax_t kMaxMidi = 64 << 20;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(std::min(size, kMaxMidi)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the buffer to what was really read: a file that failed to open leaves it empty, one
    // that shrank since its size was taken leaves no padding of zeros.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::string MidiFileFault(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return "no such file";
    // An unreadable file yields no bytes and is therefore reported as not being MIDI.
    return MidiFault(ReadMidiFile(file));
}

MidiPrograms ProgramsOfMidi(std::string_view bytes)
{
    MidiPrograms programs;
    // The fault is dropped on purpose; the sets keep what was inserted before it.
    ScanMidi(bytes, &programs);
    return programs;
}

} // namespace zobu
