#include "Midi.h"
#include "Score.h"

#include <algorithm>
#include <cmath>

namespace zobu::mkdata {
namespace {

enum Channel { MelodyChannel, AccompanimentChannel, BassChannel, PadChannel };

int PassCount(const Score& score, double minSeconds)
{
    const double passSeconds = score.length / static_cast<double>(TicksPerQuarter) * 60.0 / score.tempo;
    return std::max(1, static_cast<int>(std::ceil(minSeconds / passSeconds)));
}

// Places a key of the chord into the octave from low (inclusive) upward.
int InOctave(int key, int low)
{
    while (key < low)
        key += 12;
    while (key >= low + 12)
        key -= 12;
    return key;
}

std::vector<int> ChordKeys(const ScoreChord& chord, int low)
{
    std::vector<int> keys{InOctave(chord.root, low)};
    for (int t : chord.tones)
        if (t != 0)
            keys.push_back(keys[0] + t);
    return keys;
}

void AddMelody(MidiTrack& track, const Score& score, uint32_t offset, int transpose)
{
    const uint32_t barTicks = score.beatTicks * static_cast<uint32_t>(score.beats);
    for (const ScoreNote& n : score.melody) {
        const int accent = n.start % barTicks == 0 ? 8 : 0;
        track.Note(offset + n.start, n.length * 15 / 16, MelodyChannel, n.key + transpose, 82 + accent);
    }
}

// Broken chords in eighths (a waltz figure in 3/4), a bass note at each
// chord and, when the pass has one, a soft sustained pad.
void AddAccompaniment(MidiTrack& chords, MidiTrack& bass, MidiTrack& pad, const Score& score, uint32_t offset,
    bool withPad)
{
    const bool waltz = score.beats == 3 && score.unit == 4;
    // Eighths: half a quarter beat, a whole eighth beat. Sixteenths would only pile up
    // the release of each note under the next ones.
    const uint32_t step = score.unit == 8 ? score.beatTicks : score.beatTicks / 2;
    static constexpr int figure[] = {0, 2, 1, 2};
    for (const ScoreChord& c : score.chords) {
        const std::vector<int> keys = ChordKeys(c, 55);
        bass.Note(offset + c.start, c.length * 9 / 10, BassChannel, InOctave(c.root, 36), 76);
        if (withPad)
            for (int k : keys)
                pad.Note(offset + c.start, c.length, PadChannel, k + 12, 38);
        if (waltz) {
            for (uint32_t t = score.beatTicks; t < c.length; t += score.beatTicks)
                for (int k : keys)
                    chords.Note(offset + c.start + t, score.beatTicks * 2 / 3, AccompanimentChannel, k, 50);
            continue;
        }
        int i = 0;
        for (uint32_t t = 0; t < c.length; t += step, ++i) {
            const int tone = figure[i % 4];
            const int key = tone < static_cast<int>(keys.size()) ? keys[tone] : keys[0];
            chords.Note(offset + c.start + t, step, AccompanimentChannel, key, i % 4 == 0 ? 54 : 46);
        }
    }
}

// Offsets a SoundFont generator of the channel's voices with the NRPN of SoundFont
// synthesisers: `steps` from the instrument's own value, in the generator's NRPN unit.
void SoundFontNrpn(MidiTrack& track, uint32_t tick, Channel channel, int generator, int steps)
{
    const int data = 8192 + steps;
    track.Control(tick, channel, 99, 120);         // NRPN MSB: SoundFont generators
    track.Control(tick, channel, 98, generator);   // NRPN LSB: which one
    track.Control(tick, channel, 38, data & 0x7F); // data entry LSB first: the MSB applies it
    track.Control(tick, channel, 6, data >> 7);
}

void SetVoice(MidiTrack& track, uint32_t tick, Channel channel, int program, int volume, int pan)
{
    if (program < 0)
        return;
    track.Program(tick, channel, program);
    track.Control(tick, channel, 7, volume);
    track.Control(tick, channel, 10, pan);
    track.Control(tick, channel, 91, 48); // reverb
    // Released notes fade in half the instrument's time (-1200 timecents, two a step):
    // under typing a harp's or piano's long tail is not heard, but every note still
    // sounding costs the synthesiser as much as a new one.
    constexpr int kReleaseVolEnv = 38;
    SoundFontNrpn(track, tick, channel, kReleaseVolEnv, -600);
}

} // namespace

double ArrangedSeconds(const Score& score, double minSeconds)
{
    const uint32_t barTicks = score.beatTicks * static_cast<uint32_t>(score.beats);
    const double ticks = static_cast<double>(score.length) * PassCount(score, minSeconds) + 2.0 * barTicks;
    return ticks / TicksPerQuarter * 60.0 / score.tempo;
}

std::string ArrangeScore(const Score& score, double minSeconds)
{
    MidiTrack conductor, melody, chords, bass, pad;
    conductor.Name(score.title);
    if (!score.source.empty())
        conductor.Text(0, score.source);
    conductor.Tempo(0, score.tempo);
    conductor.TimeSignature(0, score.beats, score.unit);
    melody.Name("Melody");
    chords.Name("Accompaniment");
    bass.Name("Bass");
    pad.Name("Pad");
    const int passes = PassCount(score, minSeconds);
    for (int p = 0; p < passes; ++p) {
        const PassVoices& v = score.passes[static_cast<size_t>(p) % score.passes.size()];
        const uint32_t offset = score.length * static_cast<uint32_t>(p);
        SetVoice(melody, offset, MelodyChannel, v[0], 108, 64);
        SetVoice(chords, offset, AccompanimentChannel, v[1], 84, 40);
        SetVoice(bass, offset, BassChannel, v[2], 96, 64);
        SetVoice(pad, offset, PadChannel, v[3], 72, 88);
        AddMelody(melody, score, offset, 0);
        AddAccompaniment(chords, bass, pad, score, offset, v[3] >= 0);
    }
    // Close on the tonic chord, slowing down.
    const uint32_t end = score.length * static_cast<uint32_t>(passes);
    const uint32_t hold = score.beatTicks * static_cast<uint32_t>(score.beats) * 2;
    conductor.Tempo(end, score.tempo * 3 / 4);
    const ScoreChord& last = score.chords.back();
    const ScoreNote& lastNote = score.melody.back();
    melody.Note(end, hold, MelodyChannel, lastNote.key, 70);
    for (int k : ChordKeys(last, 55))
        chords.Note(end, hold, AccompanimentChannel, k, 48);
    bass.Note(end, hold, BassChannel, InOctave(last.root, 36), 70);
    return EncodeMidiFile({conductor, melody, chords, bass, pad});
}

} // namespace zobu::mkdata
