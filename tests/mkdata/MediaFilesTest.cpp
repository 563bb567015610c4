/*
 * Tests the mkdata media encoders by taking their output apart or giving it to an independent
 * reader. BMP, JPEG and WAV bytes are checked against the header layout of their formats, and the
 * two images are also handed to Qt and libjpeg. Music runs along a longer path: score text goes
 * through ParseScore and ArrangeScore to MIDI bytes, which SDL_mixer loads and FluidSynth plays.
 * The tests that use the mixer open SDL audio first, free the music before closing the mixer, and
 * shut SDL down last.
 */
#include "ImageFiles.h"
#include "Midi.h"
#include "Music.h"
#include "Score.h"
#include "Sounds.h"

#include "common/TempDir.h"
#include "platform/core/Errors.h"
#include "platform/core/MediaPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <jpeglib.h>
#include <string_view>
#include <thread>

using namespace zobu::mkdata;

namespace {

// Builds the value from the highest byte down, so the bytes 36 00 00 00 give 54. The cast to
// unsigned char keeps bytes from 0x80 up from counting as negative where char is signed. The
// caller must see to it that at + 3 lies inside the string.
uint32_t Le32(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v * 256 + static_cast<unsigned char>(s[at + i]);
    return v;
}

uint16_t Le16(const std::string& s, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) + 256 * static_cast<unsigned char>(s[at + 1]));
}

// The path is taken relative to the source tree, so the tests run from whatever working folder. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadSource(const std::string& relative)
{
    std::ifstream in(std::string(ZOBU_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ImageFiles, BmpHeaderAndPixelsRoundTrip)
{
    QImage image(5, 3, QImage::Format_RGB32); // odd width: rows need padding
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(40 * x, 80 * y, 7));
    const std::string bmp = EncodeBmp(image);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    // The pixels start after the 14-byte file header and the 40-byte info header.
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 14), 40u);
    EXPECT_EQ(Le32(bmp, 18), 5u);
    EXPECT_EQ(Le32(bmp, 22), 3u);
    EXPECT_EQ(Le16(bmp, 28), 24);
    // A row is 5 * 3 = 15 bytes, padded to the next multiple of four, 16; three rows and the
    // headers make 102 bytes.
    EXPECT_EQ(bmp.size(), 54u + 3 * 16);
    const QImage back = QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP");
    ASSERT_FALSE(back.isNull());
    // QImage equality also compares the pixel format, so the loaded image is brought to the format
    // of the source first.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
}

TEST(ImageFiles, JpegDecodesToItsSize)
{
    QImage image(801, 600, QImage::Format_RGB32);
    image.fill(qRgb(90, 140, 200));
    const std::string jpeg = EncodeJpeg(image, 90);
    ASSERT_GT(jpeg.size(), 4u);
    // A JPEG stream opens with the start-of-image marker and closes with the end-of-image marker;
    // a truncated stream would lack the second.
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error manager has to be in place before the decompressor is created, since libjpeg
    // reports even creation faults through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    // Reading the header is enough to fill in the size; no pixels are decoded.
    ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(cinfo.image_width, 801u);
    EXPECT_EQ(cinfo.image_height, 600u);
    jpeg_destroy_decompress(&cinfo);
}

TEST(Sounds, WavFilesAreShortMonoPcmWithSound)
{
    const struct {
        const char* name;
        std::vector<int16_t> samples;
        double maxSeconds;
    } cases[] = {{"click", KeyClickSamples(), 0.1}, {"buzz", ErrorBuzzSamples(), 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wav = EncodeWav(c.samples, SoundRate);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
        EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(Le16(wav, 20), 1);  // PCM
        EXPECT_EQ(Le16(wav, 22), 1);  // mono
        EXPECT_EQ(Le32(wav, 24), static_cast<uint32_t>(SoundRate));
        EXPECT_EQ(Le16(wav, 34), 16);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(Le32(wav, 40), c.samples.size() * 2);
        EXPECT_LT(c.samples.size(), SoundRate * c.maxSeconds);
        int peak = 0;
        // The samples are widened to int, so -32768 gives 32768 and fails the clipping limit
        // below.
        for (int16_t s : c.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767); // never clipped
        EXPECT_LT(std::abs(c.samples.back()), 300); // ends softly, no click at the end
    }
}

TEST(Midi, VariableLengthQuantities)
{
    // Seven bits go into each byte, highest group first, and all but the last byte have the top
    // bit set: 0x2000 is 0x40 and 0x00, written C0 00. Values with a zero byte are given with
    // their length, because a plain literal would end at the zero. The last case is the largest
    // value four bytes can hold.
    const struct {
        uint32_t value;
        std::string bytes;
    } cases[] = {{0, std::string(1, '\0')}, {0x40, "\x40"}, {0x7F, "\x7F"}, {0x80, std::string("\x81\x00", 2)},
        {0x2000, std::string("\xC0\x00", 2)}, {0x3FFF, "\xFF\x7F"}, {0x4000, std::string("\x81\x80\x00", 3)},
        {0x0FFFFFFF, "\xFF\xFF\xFF\x7F"}};
    for (const auto& c : cases) {
        std::string out;
        PutVarLen(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
}

TEST(Midi, TrackOrdersEventsAndEndsItself)
{
    MidiTrack track;
    track.Note(0, 480, 0, 60, 100);
    track.Note(480, 480, 0, 62, 100); // starts where the first ends: the end comes first
    const std::string chunk = track.Encode();
    // The chunk length 0x16 is 22: two note starts of 4 bytes, two note ends of 5 and the
    // end-of-track event of 4. The wait of 480 ticks is 3 * 128 + 96, hence 83 60.
    const std::string expected = std::string("MTrk\0\0\0\x16", 8)
        + std::string("\x00\x90\x3C\x64" "\x83\x60\x80\x3C\x40" "\x00\x90\x3E\x64" "\x83\x60\x80\x3E\x40" "\x00\xFF\x2F\x00", 22);
    EXPECT_EQ(chunk, expected);
}

TEST(Score, ParsesNotesChordsAndBars)
{
    const Score s = ParseScore("title: t\ntonic: C4\ntempo: 120\nmeter: 2/4\nvoices: 0/0/32/-\n"
                               "melody: | 1 3_5_ | 1'. #4,_ |\n  | 0 - |\nchords: | 1 | 5 2m | 6m7 |\n");
    // With C4 as 60 and a beat of 480 ticks, an underscore halves the beat and a dot adds half.
    // The last note is 65 raised by one and lowered by an octave, so 54. The rest in the third bar
    // gives no note.
    const std::vector<std::pair<int, uint32_t>> notes = {{60, 480}, {64, 240}, {65 + 2, 240}, {72, 720}, {54, 240}};
    ASSERT_EQ(s.melody.size(), notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(s.melody[i].key, notes[i].first) << i;
        EXPECT_EQ(s.melody[i].length, notes[i].second) << i;
    }
    // The bar of rest still counts: three bars of two beats, 960 ticks each.
    EXPECT_EQ(s.length, 3u * 960);
    ASSERT_EQ(s.chords.size(), 4u);
    // Two chords in a bar share it evenly, so 5 starts at 960 and 2m at 1440. The tones are
    // semitones above the root, without the root itself: 3 is a minor third and 10 a minor
    // seventh.
    EXPECT_EQ(s.chords[1].root, 67);
    EXPECT_EQ(s.chords[1].start, 960u);
    EXPECT_EQ(s.chords[2].start, 1440u);
    EXPECT_EQ(s.chords[2].tones[0], 3); // D minor
    EXPECT_EQ(s.chords[3].tones[2], 10);
}

TEST(Score, FaultsAreNamed)
{
    const std::string head = "title: t\ntonic: C4\ntempo: 120\nmeter: 2/4\nvoices: 0\n";
    const struct {
        std::string body;
        const char* fault;
    } cases[] = {
        {"melody: 1 2 3 |\nchords: 1 | 1\n", "bar 1"},
        {"melody: 1 9 |\nchords: 1\n", "bad note"},
        {"melody: 1 2 | 3 4 |\nchords: 1\n", "chords last"},
        {"melody: 1 2 |\nchords: x\n", "bad chord"},
        {"melody: 1 2 |\n", "missing field chords"},
    };
    for (const auto& c : cases) {
        // A body that parses without complaint is a failure too. The message must contain the
        // fault text, so an error raised for another reason does not pass.
        try {
            ParseScore(head + c.body);
            ADD_FAILURE() << c.body;
        } catch (const zobu::ZobuError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST(Music, EveryTuneLastsAMinuteAndLoadsInTheMixer)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_MID);
    TempDir dir;
    for (const TuneFile& tune : TuneFiles()) {
        SCOPED_TRACE(tune.source);
        const Score score = ParseScore(ReadSource(std::string("data/music/") + tune.source));
        EXPECT_GE(ArrangedSeconds(score, MinimumTuneSeconds), 60.0);
        {
            // The temporary stream is closed at the end of the statement, so the mixer finds the
            // whole file on disk.
            std::ofstream(dir / tune.target, std::ios::binary) << ArrangeScore(score, MinimumTuneSeconds);
        }
        Mix_Music* music = Mix_LoadMUS((dir / tune.target).c_str());
        // A tune that fails to load is recorded without leaving the loop, so the others are still
        // tried and the audio is closed.
        EXPECT_NE(music, nullptr) << Mix_GetError();
        if (music) {
            EXPECT_EQ(Mix_GetMusicType(music), MUS_MID);
            Mix_FreeMusic(music);
        }
    }
    Mix_CloseAudio();
    SDL_Quit();
}

namespace {

// The mean number of voices sounding while FluidSynth's own synthesiser (not the one
// that renders seconds ahead) plays the file with the mixer's settings, measured every
// 2048 frames.
double MeanVoices(const std::string& midi)
{
    fluid_settings_t* settings = new_fluid_settings();
    using NewSynth = fluid_synth_t* (*)(fluid_settings_t*);
    // RTLD_NEXT searches only the objects after this one, which passes over a definition of the
    // same name in the test binary.
    fluid_synth_t* synth = reinterpret_cast<NewSynth>(::dlsym(RTLD_NEXT, "new_fluid_synth"))(settings);
    fluid_synth_sfload(synth, zobu::MediaPlayer::SoundFontPath().c_str(), 1);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add_mem(player, midi.data(), midi.size());
    fluid_player_play(player);
    std::vector<int16_t> block(2 * 2048);
    double voices = 0;
    int blocks = 0;
    // The block limit ends a player that never stops: 5000 * 2048 frames are about 232 seconds at
    // FluidSynth's default rate of 44100.
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && blocks < 5000) {
        // Left and right go into one buffer at offsets 0 and 1 with a step of 2. Rendering is what
        // moves the player forward, so no sound device is needed and the piece runs faster than
        // real time.
        fluid_synth_write_s16(synth, 2048, block.data(), 0, 2, block.data(), 1, 2);
        voices += fluid_synth_get_active_voice_count(synth);
        ++blocks;
    }
    // The player uses the synthesiser and the synthesiser its settings, so they are deleted in the
    // reverse order of their making.
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return blocks ? voices / blocks : 0;
}

} // namespace

// A lesson's music costs the synthesiser in proportion to the voices sounding; a harp's
// or piano's tails would keep a dozen sounding in the dense pieces.
TEST(Music, EveryLessonTuneKeepsFewVoicesSounding)
{
    if (zobu::MediaPlayer::SoundFontPath().empty())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    for (const TuneFile& tune : TuneFiles()) {
        if (std::string_view(tune.target).starts_with("About"))
            continue; // the About window's music, not played in a lesson
        SCOPED_TRACE(tune.source);
        const Score score = ParseScore(ReadSource(std::string("data/music/") + tune.source));
        const double voices = MeanVoices(ArrangeScore(score, MinimumTuneSeconds));
        // The lower bound fails a run in which nothing sounds, which the upper bound alone would
        // accept.
        EXPECT_GT(voices, 2.0);
        EXPECT_LE(voices, 9.0);
    }
}

namespace {
// Set from the mixer's side while the test thread polls it, hence atomic. It lives outside the
// test because the hook is a plain function pointer and its lambda can capture nothing.
std::atomic<bool> finished{false};
}

TEST(Music, ShortPiecePlaysToItsEndNotice)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512), 0) << Mix_GetError();
    TempDir dir;
    MidiTrack conductor, notes;
    conductor.Tempo(0, 240);
    notes.Program(0, 0, 73);
    notes.Note(0, 240, 0, 72, 90);
    notes.Note(240, 240, 0, 76, 90);
    {
        std::ofstream(dir / "short.mid", std::ios::binary) << EncodeMidiFile({conductor, notes});
    }
    Mix_Music* music = Mix_LoadMUS((dir / "short.mid").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    // Cleared before the hook is set, so a notice from an earlier run of the test does not count.
    finished = false;
    Mix_HookMusicFinished([] { finished = true; });
    ASSERT_EQ(Mix_PlayMusic(music, 1), 0) << Mix_GetError();
    // The deadline keeps a missing notice from hanging the test; the check after the loop then
    // reports it and the cleanup still runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!finished && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(finished);
    // Unhooked before the music is freed, so that the cleanup cannot raise the notice again.
    Mix_HookMusicFinished(nullptr);
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_Quit();
}
