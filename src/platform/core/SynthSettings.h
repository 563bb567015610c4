#pragma once
// The mixer makes a FluidSynth synthesiser for every piece of MIDI music with settings
// it does not let us choose. Its settings are made by new_fluid_settings, which this
// program provides in front of FluidSynth's own: the same settings with defaults that
// fit quiet background music.
//   - samples are loaded when a piece first uses an instrument, not the whole SoundFont
//   - at most kSynthPolyphony voices: a stereo instrument takes two voices a note, and
//     beyond the limit notes already released end first; the cost of a second of
//     music grows with the voices sounding (about 0.14 ms each)
//   - no reverb and no chorus (not heard under typing)
// The synthesiser itself, made by new_fluid_synth, is FluidSynth's with linear
// interpolation of the samples (some 15 % less work per second of music than the default,
// not heard at the device's rate under typing); made while a PieceLoad is alive, it loads
// only the presets of that piece from the SoundFont (see SoundFontSubset.h).
#include "platform/core/MidiCheck.h"

#include <string_view>

namespace zobu {

inline constexpr int kSynthPolyphony = 24;

// Call before the mixer makes its first synthesiser (it keeps the definition above in
// the program). True when FluidSynth's own function was found behind ours.
bool UseBackgroundSynthSettings();

// While alive, a synthesiser made for a piece loads only the presets of programs.
class PieceLoad {
public:
    explicit PieceLoad(const MidiPrograms& programs);
    ~PieceLoad();
    PieceLoad(const PieceLoad&) = delete;
    PieceLoad& operator=(const PieceLoad&) = delete;
};

// The sample rate the audio device is opened at: music and sounds are mixed at it, and
// the synthesiser renders at it.
inline constexpr int kDeviceRate = 22050;

} // namespace zobu
