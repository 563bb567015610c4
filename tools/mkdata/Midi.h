#pragma once
// A small Standard MIDI File writer: format 1, one tempo track and one track
// per voice, 480 ticks per quarter note.
#include <cstdint>
#include <string>
#include <vector>

namespace zobu::mkdata {

inline constexpr uint32_t TicksPerQuarter = 480;

class MidiTrack {
public:
    void Name(const std::string& text) { Meta(0, 0x03, text); }
    void Text(uint32_t tick, const std::string& text) { Meta(tick, 0x01, text); }
    void Copyright(const std::string& text) { Meta(0, 0x02, text); }
    // Microseconds per quarter note from beats per minute.
    void Tempo(uint32_t tick, int bpm);
    void TimeSignature(uint32_t tick, int beats, int unit);
    void Program(uint32_t tick, int channel, int program);
    void Control(uint32_t tick, int channel, int controller, int value);
    // A note from tick for length ticks.
    void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);

    // The track chunk ("MTrk"), events in time order, note ends before note
    // starts at the same tick, closed by an end-of-track event.
    std::string Encode() const;

private:
    struct Event {
        uint32_t tick;
        int order; // sorts events of one tick: meta and controls, note ends, then note starts
        std::string bytes;
    };
    void Meta(uint32_t tick, int type, const std::string& data);
    void Add(uint32_t tick, int order, std::string bytes);

    std::vector<Event> events_;
};

// The whole file: header chunk and the tracks.
std::string EncodeMidiFile(const std::vector<MidiTrack>& tracks);

// Variable-length quantity as used for delta times and meta lengths.
void PutVarLen(std::string& out, uint32_t value);

} // namespace zobu::mkdata
