#include "platform/core/MediaPlayer.h"
#include "platform/core/SynthAhead.h"

#include "common/SoundFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdint>
#include <vector>

using namespace zobu;

namespace {

constexpr int kDeviceBuffer = 1024;

// A synthesiser playing a piece, made as the mixer makes it, or straight from FluidSynth
// (no rendering ahead) when direct.
struct Piece {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;

    Piece(const std::string& midi, bool direct)
    {
        using NewSynth = fluid_synth_t* (*)(fluid_settings_t*);
        synth = direct ? reinterpret_cast<NewSynth>(::dlsym(RTLD_NEXT, "new_fluid_synth"))(settings)
                       : new_fluid_synth(settings);
        fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
        fluid_synth_sfload(synth, MediaPlayer::SoundFontPath().c_str(), 1);
        player = new_fluid_player(synth);
        fluid_player_add_mem(player, midi.data(), midi.size());
        fluid_player_play(player);
    }
    ~Piece()
    {
        delete_fluid_player(player);
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }

    // One device buffer, as the mixer asks for it.
    void Write(std::vector<std::int16_t>& out)
    {
        const std::size_t at = out.size();
        out.resize(at + 2 * kDeviceBuffer);
        ASSERT_EQ(fluid_synth_write_s16(synth, kDeviceBuffer, out.data() + at, 0, 2, out.data() + at, 1, 2), FLUID_OK);
    }
    // The piece to its end, as the mixer plays it: a buffer at a time while the player plays.
    std::vector<std::int16_t> Rest()
    {
        std::vector<std::int16_t> out;
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && out.size() < 2 * 22050 * 10)
            Write(out);
        return out;
    }
};

TEST(SynthAhead, RendersTheSameMusicInBlocksAndPlaysItToTheEnd)
{
    if (MediaPlayer::SoundFontPath().empty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    const std::string midi = soundfiles::Midi(1500);
    Piece ahead(midi, false), direct(midi, true);

    // Asked for one buffer, the synthesiser has rendered a whole block: its player is
    // that far into the piece.
    std::vector<std::int16_t> aheadMusic, directMusic;
    ahead.Write(aheadMusic);
    direct.Write(directMusic);
    EXPECT_GE(fluid_player_get_current_tick(ahead.player), 4 * fluid_player_get_current_tick(direct.player));

    const std::vector<std::int16_t> aheadRest = ahead.Rest(), directRest = direct.Rest();
    aheadMusic.insert(aheadMusic.end(), aheadRest.begin(), aheadRest.end());
    directMusic.insert(directMusic.end(), directRest.begin(), directRest.end());
    ASSERT_GT(directMusic.size(), 2u * 22050); // longer than a second
    // Every frame rendered ahead is handed out before the piece ends: nothing is cut, and
    // the end comes at most a slice later, not at the end of a block.
    ASSERT_GE(aheadMusic.size(), directMusic.size());
    EXPECT_LE(aheadMusic.size() - directMusic.size(), 2u * kSliceFrames);
    EXPECT_TRUE(std::equal(directMusic.begin(), directMusic.end(), aheadMusic.begin()));
    EXPECT_EQ(fluid_player_get_status(ahead.player), FLUID_PLAYER_DONE);
}

} // namespace
