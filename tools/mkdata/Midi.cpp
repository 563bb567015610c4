/*
 * Turns musical events into the bytes of a MIDI file. The public MidiTrack calls format one
 * message each and hand it to Add, which only collects it, so events may be added in any time
 * order. Encode sorts a copy, turns absolute ticks into differences and wraps the result in a
 * chunk, and EncodeMidiFile puts the header in front of the encoded tracks.
 */
#include "Midi.h"

#include "ByteWriter.h"

#include <algorithm>

namespace zobu::mkdata {

// Cuts value into 7-bit groups, lowest first, then writes them in reverse with the top bit set on
// all but the last. 480 is 3 * 128 + 96, so it becomes 0x83 0x60; zero still gives one byte.
void PutVarLen(std::string& out, uint32_t value)
{
    char groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n-- > 0)
        out += static_cast<char>(groups[n] | (n > 0 ? 0x80 : 0));
}

void MidiTrack::Add(uint32_t tick, int order, std::string bytes)
{
    events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::Meta(uint32_t tick, int type, const std::string& data)
{
    std::string bytes{'\xFF', static_cast<char>(type)};
    PutVarLen(bytes, static_cast<uint32_t>(data.size()));
    Add(tick, 0, bytes + data);
}

void MidiTrack::Tempo(uint32_t tick, int bpm)
{
    // 120 bpm gives 500000, stored as 07 A1 20. The value has to fit three bytes, so bpm must be
    // at least 4.
    const uint32_t micros = 60000000u / static_cast<uint32_t>(bpm);
    std::string data;
    data += static_cast<char>((micros >> 16) & 0xFF);
    data += static_cast<char>((micros >> 8) & 0xFF);
    data += static_cast<char>(micros & 0xFF);
    Meta(tick, 0x51, data);
}

void MidiTrack::TimeSignature(uint32_t tick, int beats, int unit)
{
    // The message holds the unit as a power of two: 8 is stored as 3.
    int power = 0;
    while ((1 << power) < unit)
        ++power;
    Meta(tick, 0x58, std::string{static_cast<char>(beats), static_cast<char>(power), 24, 8});
}

void MidiTrack::Program(uint32_t tick, int channel, int program)
{
    Add(tick, 1, std::string{static_cast<char>(0xC0 | channel), static_cast<char>(program)});
}

void MidiTrack::Control(uint32_t tick, int channel, int controller, int value)
{
    Add(tick, 1,
        std::string{static_cast<char>(0xB0 | channel), static_cast<char>(controller), static_cast<char>(value)});
}

void MidiTrack::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity)
{
    Add(tick, 3, std::string{static_cast<char>(0x90 | channel), static_cast<char>(key), static_cast<char>(velocity)});
    // The lower order puts this end before a start on the same tick; otherwise it would cut off a
    // repeated note of the same key.
    Add(tick + length, 2, std::string{static_cast<char>(0x80 | channel), static_cast<char>(key), 64});
}

std::string MidiTrack::Encode() const
{
    std::vector<Event> sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::string body;
    uint32_t now = 0;
    for (const Event& e : sorted) {
        PutVarLen(body, e.tick - now);
        body += e.bytes;
        now = e.tick;
    }
    // The closing event must be in body before its size is taken for the chunk length.
    body += std::string{0, '\xFF', 0x2F, 0};
    std::string out = "MTrk";
    PutBe32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

std::string EncodeMidiFile(const std::vector<MidiTrack>& tracks)
{
    std::string out = "MThd";
    PutBe32(out, 6);
    PutBe16(out, 1);
    PutBe16(out, static_cast<uint32_t>(tracks.size()));
    PutBe16(out, TicksPerQuarter);
    for (const MidiTrack& t : tracks)
        out += t.Encode();
    return out;
}

} // namespace zobu::mkdata
