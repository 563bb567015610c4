#pragma once
// A tune as written in data/music: a melody in numbered notation over chord
// degrees, with the instruments of each pass. The builder arranges it into a
// MIDI file of a minute or more.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zobu::mkdata {

struct ScoreNote {
    uint32_t start = 0;
    uint32_t length = 0;
    int key = 0; // MIDI key number
};

struct ScoreChord {
    uint32_t start = 0;
    uint32_t length = 0;
    int root = 0;               // MIDI key number of the root, octave of the tonic
    std::array<int, 4> tones{}; // semitones above the root: third, fifth, seventh (0 = none)
};

// Programs (General MIDI, 0-based) of one pass: melody, accompaniment, bass,
// and a sustained pad (-1 for none).
using PassVoices = std::array<int, 4>;

struct Score {
    std::string title;
    std::string source;
    int tempo = 90;      // beats per minute
    int beats = 4;       // beats per bar
    int unit = 4;        // note value of one beat: 4 quarter, 8 eighth
    uint32_t beatTicks = 0;
    std::vector<ScoreNote> melody;
    std::vector<ScoreChord> chords;
    uint32_t length = 0; // ticks of one pass
    std::vector<PassVoices> passes;
};

// Parses a tune file. Notation: degrees 1..7 of the major scale of `tonic`
// (0 a rest), # or b before a degree, ' an octave up and , down after it;
// each _ halves the value, . makes it one and a half; - lengthens the note
// before by one beat; | checks that a bar is full. Chords are degrees with m
// (minor), M (major), d (diminished), 7 (seventh); the chords of one bar share
// it evenly. Throws ZobuError naming the fault.
Score ParseScore(std::string_view text);

// Arranges the score into a Standard MIDI file: passes of the tune with
// accompaniment until it lasts at least `minSeconds`, and a closing chord.
std::string ArrangeScore(const Score& score, double minSeconds);

// Playing time in seconds of a score arranged this way.
double ArrangedSeconds(const Score& score, double minSeconds);

} // namespace zobu::mkdata
