#include "platform/core/MediaPlayer.h"
#include "platform/core/SynthSettings.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

int Setting(fluid_settings_t* settings, const char* name)
{
    int value = -1;
    fluid_settings_getint(settings, name, &value);
    return value;
}

// The whole piece from FluidSynth's own synthesiser with the mixer's settings, the voice
// limit replaced by `polyphony` when it is given.
std::vector<std::int16_t> Render(const fs::path& midi, int polyphony = 0)
{
    fluid_settings_t* settings = new_fluid_settings();
    if (polyphony > 0)
        fluid_settings_setint(settings, "synth.polyphony", polyphony);
    using NewSynth = fluid_synth_t* (*)(fluid_settings_t*);
    fluid_synth_t* synth = reinterpret_cast<NewSynth>(::dlsym(RTLD_NEXT, "new_fluid_synth"))(settings);
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    fluid_synth_sfload(synth, MediaPlayer::SoundFontPath().c_str(), 1);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, midi.c_str());
    fluid_player_play(player);
    std::vector<std::int16_t> out;
    constexpr int kBlock = 2048;
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && out.size() < 2u * kDeviceRate * 300) {
        const std::size_t at = out.size();
        out.resize(at + 2 * kBlock);
        fluid_synth_write_s16(synth, kBlock, out.data() + at, 0, 2, out.data() + at, 1, 2);
    }
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

TEST(SynthSettings, MusicIsMadeWithTheBackgroundSettings)
{
    ASSERT_TRUE(UseBackgroundSynthSettings());
    fluid_settings_t* settings = new_fluid_settings();
    EXPECT_EQ(Setting(settings, "synth.polyphony"), kSynthPolyphony);
    EXPECT_EQ(Setting(settings, "synth.dynamic-sample-loading"), 1);
    EXPECT_EQ(Setting(settings, "synth.reverb.active"), 0);
    EXPECT_EQ(Setting(settings, "synth.chorus.active"), 0);
    delete_fluid_settings(settings);
}

// The densest default piece, Für Elise, goes past the voice limit: what the limit cuts
// stays far below the music everywhere, so it is not heard under typing.
TEST(SynthSettings, TheVoiceLimitCutsOnlyWhatIsNotHeard)
{
    const fs::path piece = fs::path(ZOBU_BINARY_DIR) / "ZOBU2005" / "ZOBU.MU6";
    if (MediaPlayer::SoundFontPath().empty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    ASSERT_TRUE(fs::exists(piece));
    const std::vector<std::int16_t> limited = Render(piece), full = Render(piece, 256);
    const std::size_t n = std::min(limited.size(), full.size());
    ASSERT_GT(n, 2u * kDeviceRate * 30);

    double music = 0, loudestCut = 0, cut = 0;
    constexpr std::size_t kWindow = 2 * kDeviceRate / 20; // 50 ms of stereo samples
    bool anyCut = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = double(full[i]) - limited[i];
        music += double(full[i]) * full[i];
        cut += d * d;
        anyCut = anyCut || d != 0;
        if ((i + 1) % kWindow == 0) {
            loudestCut = std::max(loudestCut, cut / kWindow);
            cut = 0;
        }
    }
    EXPECT_TRUE(anyCut) << "the piece no longer reaches the limit: this test shows nothing";
    // Power ratio of the music to the loudest 50 ms of what was cut.
    EXPECT_GE(10 * std::log10((music / n) / std::max(loudestCut, 1e-9)), 30.0);
}

} // namespace
