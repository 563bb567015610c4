/*
 * Cuts an installed SoundFont down to a few presets and checks the result against the whole font.
 * The subset is read through its stream interface into memory, written out as a file and loaded by
 * FluidSynth beside the original, so both can be compared preset by preset and by the sound of one
 * note. Damaged input is checked separately and needs no installed font.
 */
#include "platform/core/MediaPlayer.h"
#include "platform/core/SoundFontSubset.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <cstdio>
#include <fstream>
#include <memory>

using namespace zobu;

namespace {

namespace fs = std::filesystem;

// The whole subset as a file of its own, and what FluidSynth finds in it.
struct Loaded {
    // The order of the members matters: settings must exist before the synth made from it, and
    // reverse destruction then deletes the synth before its settings.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings{new_fluid_settings(),
                                                                                  delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth{new_fluid_synth(settings.get()),
                                                                         delete_fluid_synth};
    // Belongs to the synth, so it is not deleted here; it stays null when loading fails.
    fluid_sfont_t* font = nullptr;

    explicit Loaded(const fs::path& file)
    {
        const int id = fluid_synth_sfload(synth.get(), file.c_str(), 0);
        font = id >= 0 ? fluid_synth_get_sfont_by_id(synth.get(), id) : nullptr;
    }
    bool Has(int bank, int program) const { return font && fluid_sfont_get_preset(font, bank, program); }
};

TEST(SoundFontSubset, KeepsThePresetsOfThePieceAndTheirSamples)
{
    const fs::path full = MediaPlayer::SoundFontPath();
    if (full.empty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    TempDir dir;
    MidiPrograms wanted;
    wanted.melodic = {0, 40, 73};
    wanted.drums = {0};
    auto subset = SoundFontSubset::Open(full, wanted);
    ASSERT_TRUE(subset);
    std::string bytes(subset->Size(), '\0');
    ASSERT_TRUE(subset->Read(bytes.data(), bytes.size()));
    // The read before this one consumed exactly Size() bytes, so not even one more can be had.
    EXPECT_FALSE(subset->Read(bytes.data(), 1)); // at the end
    std::ofstream(dir / "subset.sf2", std::ios::binary) << bytes;
    EXPECT_LT(bytes.size(), fs::file_size(full));

    const Loaded original(full), reduced(dir / "subset.sf2");
    ASSERT_TRUE(original.font && reduced.font);
    for (int bank : {0, 8, 128})
        for (int program = 0; program < 128; ++program) {
            // Bank 128 is checked against the drum set, banks 0 and 8 against the melodic one. A
            // wanted preset is expected only where the full font has it: 8:40 may be absent from
            // both fonts, while 0:41 must be gone from the subset.
            const bool want = (bank == 128 ? wanted.drums : wanted.melodic).contains(program);
            EXPECT_EQ(reduced.Has(bank, program), want && original.Has(bank, program)) << bank << ":" << program;
        }
    // A note plays from the reduced font as from the whole one.
    for (const Loaded* l : {&original, &reduced}) {
        // Program 40 is one of the wanted melodic presets, so both fonts must offer it.
        fluid_synth_program_select(l->synth.get(), 0, fluid_sfont_get_id(l->font), 0, 40);
        fluid_synth_noteon(l->synth.get(), 0, 60, 100);
    }
    std::vector<float> a(4096), b(4096);
    // Left and right go to the same positions, which leaves one value per frame and lets 4096
    // floats hold 4096 frames.
    fluid_synth_write_float(original.synth.get(), 4096, a.data(), 0, 1, a.data(), 0, 1);
    fluid_synth_write_float(reduced.synth.get(), 4096, b.data(), 0, 1, b.data(), 0, 1);
    EXPECT_EQ(a, b);
    // Two silent buffers would also be equal, so the note has to be heard.
    EXPECT_GT(*std::max_element(a.begin(), a.end()), 0.01f);

    // Reading and seeking anywhere in the three parts.
    auto again = subset->Reopen();
    ASSERT_TRUE(again);
    // Size minus 7 is the last offset at which a whole seven-byte piece still fits.
    for (const std::uint64_t at : {std::uint64_t{0}, bytes.size() / 2, bytes.size() - 7}) {
        char piece[7] = {};
        ASSERT_TRUE(again->Seek(static_cast<std::int64_t>(at), SEEK_SET));
        ASSERT_TRUE(again->Read(piece, sizeof piece));
        EXPECT_EQ(std::string(piece, sizeof piece), bytes.substr(at, sizeof piece));
    }
    EXPECT_TRUE(again->Seek(-3, SEEK_END));
    EXPECT_EQ(again->Tell(), bytes.size() - 3);
    // A target one byte past the end or before the start is refused.
    EXPECT_FALSE(again->Seek(1, SEEK_END));
    EXPECT_FALSE(again->Seek(-1, SEEK_SET));
}

TEST(SoundFontSubset, DamagedPresetSectionsGiveNothing)
{
    MidiPrograms wanted;
    // The second case has a chunk name but no length. In the third, \x26 announces 38 bytes, which
    // are there. In the fourth, the little-endian length is 65535 with just 38 bytes following.
    const std::string cases[] = {
        "",
        "phdr",
        std::string("phdr\x26\0\0\0", 8) + std::string(38, '\0'), // presets without zones
        std::string("phdr\xFF\xFF\0\0", 8) + std::string(38, '\0'), // longer than the section
    };
    for (const std::string& pdta : cases)
        EXPECT_EQ(SubsetPresets(pdta, wanted), "") << pdta.size();

    TempDir dir;
    std::ofstream(dir / "not.sf2") << "RIFF\x04\0\0\0sfbk";
    EXPECT_FALSE(SoundFontSubset::Open(dir / "not.sf2", wanted));
    EXPECT_FALSE(SoundFontSubset::Open(dir / "missing.sf2", wanted));
}

} // namespace
