#pragma once
// The mixer asks the music's synthesiser for one device buffer at a time (1024 frames,
// 46 ms), on a thread that sleeps between buffers. Rendered that way a second of music
// costs up to twice what it costs in blocks of seconds: between calls the synthesiser's
// voices and samples leave the processor's caches. So a synthesiser made for music
// renders kAheadFrames (3 s) at once and hands them out a buffer at a time, and its
// player counts as playing until the last rendered frame is out. A block ends with the
// slice of kSliceFrames in which the piece ends, so the end comes no later than before.
// Changes of gain reach the sound up to one block later; the program sets the music's
// gain only when a piece starts.
//
// This works through FluidSynth's own functions, provided by this program in front of
// the library's: fluid_synth_write_s16, fluid_player_get_status and the constructors and
// destructors of synthesisers and players.
#include <fluidsynth.h>

namespace zobu {

inline constexpr int kAheadFrames = 65536;
inline constexpr int kSliceFrames = 2048;

// Makes synth render ahead (called when the mixer makes a synthesiser).
void RenderAhead(fluid_synth_t* synth);

} // namespace zobu
