/*
 * Builds small MIDI files in memory and checks two readers of them: MidiFault, which gives an
 * empty text for a sound file and a reason otherwise, and ProgramsOfMidi, which collects the
 * instruments used. OneTrack wraps raw events in a header and a track chunk with the right length,
 * so a case built with it is faulty only in its events. Other cases cut or alter whole files
 * instead.
 */
#include "platform/core/MidiCheck.h"

#include "common/SoundFiles.h"

#include <gtest/gtest.h>

using namespace zobu;

namespace {

// A format-0 file with one track of the given events.
std::string OneTrack(const std::string& events)
{
    // The length 14 must be given because the header contains zero bytes; without it the string
    // would end at the first one, right after "MThd".
    std::string out = std::string("MThd\0\0\0\6\0\0\0\1\1\xE0", 14) + "MTrk";
    // The track length is taken from the events, even when they end in the middle of one, so a cut
    // event meets the end of the track and not a wrong length.
    soundfiles::PutBe(out, static_cast<std::uint32_t>(events.size()), 4);
    return out + events;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST(MidiCheckTest, AcceptsSoundFilesAndNamesTheFault)
{
    // Each event starts with a time byte. Here that is 0, then a note-on for key 0x3C with
    // velocity 0x64.
    const std::string note = Bytes({0x00, 0x90, 0x3C, 0x64});
    const std::string end = Bytes({0x00, 0xFF, 0x2F, 0x00});
    const std::string good = soundfiles::Midi(100);
    // In the running status case, 0x10 is a time and 0x3E 0x64 are a key and velocity that reuse
    // the earlier 0x90. The same kind of data with no status before it is a fault. A note-on with
    // velocity 0 means note-off, so a track holding only those has no notes.
    const struct {
        const char* name;
        std::string bytes;
        bool sound;
    } cases[] = {
        {"made by the tests", good, true},
        {"running status and a meta text", OneTrack(note + Bytes({0x10, 0x3E, 0x64, 0x00, 0xFF, 0x01, 0x02, 'h', 'i'}) + end), true},
        {"no end-of-track event", OneTrack(note), true},
        {"an unknown chunk before the track", std::string(good.substr(0, 14)) + "XXXX" + std::string("\0\0\0\2ab", 6) + good.substr(14), true},
        {"empty", "", false},
        {"another format", "RIFF0000WAVE", false},
        {"header only", good.substr(0, 14), false},
        {"header length too short", std::string("MThd\0\0\0\2\0\0", 10), false},
        {"no tracks announced", std::string("MThd\0\0\0\6\0\0\0\0\1\xE0", 14), false},
        {"zero division", std::string("MThd\0\0\0\6\0\0\0\1\0\0", 14) + good.substr(14), false},
        {"track longer than the file", good.substr(0, good.size() - 3), false},
        {"event cut at the end of the track", OneTrack(note + Bytes({0x00, 0x90, 0x3C})), false},
        {"meta length past the track", OneTrack(note + Bytes({0x00, 0xFF, 0x01, 0x40, 'x'})), false},
        {"data byte with its top bit", OneTrack(Bytes({0x00, 0x90, 0x3C, 0xE4})), false},
        {"data before any status", OneTrack(Bytes({0x00, 0x3C, 0x64}) + end), false},
        {"time longer than four bytes", OneTrack(Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3C, 0x64})), false},
        {"no notes", OneTrack(Bytes({0x00, 0xC0, 0x05}) + end), false},
        {"only silent note-ons", OneTrack(Bytes({0x00, 0x90, 0x3C, 0x00}) + end), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MidiFault(c.bytes).empty(), c.sound) << MidiFault(c.bytes);
    }
}

} // namespace

namespace {

TEST(MidiCheckTest, ProgramsOfMelodicAndDrumChannels)
{
    // Program 40 on channel 1, 73 then (running status) 74 on channel 3, kit 25 on channel 10;
    // a controller between them and a program change after the end of the track don't count.
    const std::string events = Bytes({0x00, 0xC0, 40, 0x00, 0xB2, 0x00, 0x08, 0x00, 0xC2, 73, 0x00, 74, 0x00, 0xC9,
                                      25, 0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00, 0x00, 0xC0, 99});
    const MidiPrograms programs = ProgramsOfMidi(OneTrack(events));
    // Program 0 is expected although no event selects it, since a channel sounds with it until a
    // program change. The 99 after the end-of-track event must be missing.
    EXPECT_EQ(programs.melodic, (std::set<int>{0, 40, 73, 74}));
    EXPECT_EQ(programs.drums, (std::set<int>{0, 25}));
    // Bytes that are no MIDI file still give the default program, not an empty set or an
    // exception.
    EXPECT_EQ(ProgramsOfMidi("not a sound file").melodic, std::set<int>{0});
}

} // namespace
