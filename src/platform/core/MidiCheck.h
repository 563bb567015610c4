#pragma once
// A structural check of a Standard MIDI File before it is handed to the synthesiser,
// which reads the file only when it starts playing and would end a damaged one at
// once without a word.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace zobu {

bool LooksLikeMidi(std::string_view bytes);

// Empty when the file is sound: a header, the tracks it announces, each event within
// its track, and at least one note to play. Otherwise what is wrong, in a few words.
std::string MidiFault(std::string_view bytes);

// The bytes of a file as the player takes them for MIDI: at most its first 64 MiB. Empty
// when the file cannot be read.
std::string ReadMidiFile(const std::filesystem::path& file);
// Empty when file is a sound MIDI piece the player can load; otherwise what is wrong with
// it (missing, not MIDI, damaged), in a few words.
std::string MidiFileFault(const std::filesystem::path& file);

// The programs a sound file selects: on the melodic channels, and on the drum channel
// (channel 10), whatever the bank. Every channel starts on program 0.
struct MidiPrograms {
    std::set<int> melodic{0};
    std::set<int> drums{0};
};
// Those of a sound file (its events up to the first fault).
MidiPrograms ProgramsOfMidi(std::string_view bytes);

} // namespace zobu
