#include "platform/core/Errors.h"
#include "platform/core/MediaPlayer.h"

#include "common/FileBytes.h"
#include "common/SoundFiles.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace zobu;

namespace {

class MediaPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv); // lives for the whole test program
    }

    TempDir dir;

    std::filesystem::path Write(const char* name, const std::string& bytes)
    {
        WriteBytes(dir / name, bytes);
        return dir / name;
    }

    // Lets events run until the condition holds or the time is up.
    static bool RunUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    static void RunFor(int milliseconds)
    {
        RunUntil([] { return false; }, milliseconds);
    }

    // Counts the completion notices of a player and where they arrive.
    struct Notices {
        int count = 0;
        bool onUiThread = true;
        explicit Notices(MediaPlayer& player)
        {
            QObject::connect(&player, &MediaPlayer::Completed, [this] {
                ++count;
                onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
            });
        }
    };
};

// A MIDI piece ends some seconds after its last note (the synthesiser lets its voices
// fade out), so only this test waits for one.
TEST_F(MediaPlayerTest, PlaysToTheEndAndReportsOnTheUiThread)
{
    for (const auto& [name, bytes] : {std::pair{"tone.wav", soundfiles::Wave(60)},
             std::pair{"note.mid", soundfiles::Midi(10)}}) {
        SCOPED_TRACE(name);
        MediaPlayer player;
        Notices notices(player);
        EXPECT_EQ(player.Mode(), PlayerMode::Closed);
        player.Open(Write(name, bytes));
        EXPECT_EQ(player.Mode(), PlayerMode::Stopped);
        EXPECT_EQ(player.FileName(), dir / name);
        player.Play();
        EXPECT_EQ(player.Mode(), PlayerMode::Playing);
        ASSERT_TRUE(RunUntil([&] { return notices.count > 0; }));
        EXPECT_TRUE(notices.onUiThread);
        EXPECT_EQ(player.Mode(), PlayerMode::Stopped);
        RunFor(50);
        EXPECT_EQ(notices.count, 1);
    }
}

TEST_F(MediaPlayerTest, KeySoundsMixOverTheMusic)
{
    MediaPlayer music, key, error;
    Notices musicNotices(music), keyNotices(key), errorNotices(error);
    music.Open(Write("long.mid", soundfiles::Midi(3000)));
    key.Open(Write("key.wav", soundfiles::Wave(30)));
    error.Open(Write("error.wav", soundfiles::Wave(40)));
    music.Play();
    for (int i = 0; i < 3; ++i) {
        key.Rewind();
        key.Play();
        error.Rewind();
        error.Play();
        ASSERT_TRUE(RunUntil([&] { return keyNotices.count > i && errorNotices.count > i; }));
    }
    EXPECT_EQ(music.Mode(), PlayerMode::Playing);
    EXPECT_EQ(musicNotices.count, 0);

    // Stopping and closing are no completion.
    music.Stop();
    EXPECT_EQ(music.Mode(), PlayerMode::Stopped);
    music.Play();
    music.Close();
    EXPECT_EQ(music.Mode(), PlayerMode::Closed);
    RunFor(100);
    EXPECT_EQ(musicNotices.count, 0);
}

TEST_F(MediaPlayerTest, PauseTogglesAndHoldsTheSound)
{
    for (const auto& [name, bytes] : {std::pair{"tone.wav", soundfiles::Wave(300)},
             std::pair{"note.mid", soundfiles::Midi(3000)}}) {
        SCOPED_TRACE(name);
        MediaPlayer player;
        Notices notices(player);
        player.Open(Write(name, bytes));
        player.Pause(); // a stopped player stays stopped
        EXPECT_EQ(player.Mode(), PlayerMode::Stopped);
        player.Play();
        player.Pause();
        EXPECT_EQ(player.Mode(), PlayerMode::Paused);
        RunFor(400); // longer than the tone: paused, it does not end
        EXPECT_EQ(notices.count, 0);
        EXPECT_EQ(player.Mode(), PlayerMode::Paused);
        player.Pause();
        EXPECT_EQ(player.Mode(), PlayerMode::Playing);
        player.Pause();
        player.Play(); // play goes on with a paused sound
        EXPECT_EQ(player.Mode(), PlayerMode::Playing);
    }
}

// With nothing sounding the device closes after a quiet spell; the next sound opens it
// again, and paused music goes on when resumed.
TEST_F(MediaPlayerTest, DeviceRestsWhenQuietAndWakesForTheNextSound)
{
    MediaPlayer::SetRestDelay(std::chrono::milliseconds(100));
    MediaPlayer music, key;
    Notices musicNotices(music), keyNotices(key);
    key.Open(Write("key.wav", soundfiles::Wave(30)));
    music.Open(Write("long.mid", soundfiles::Midi(3000)));
    for (int i = 1; i <= 2; ++i) {
        key.Rewind();
        key.Play();
        EXPECT_TRUE(MediaPlayer::DeviceAwake());
        EXPECT_EQ(key.Mode(), PlayerMode::Playing);
        ASSERT_TRUE(RunUntil([&] { return keyNotices.count == i; }));
        ASSERT_TRUE(RunUntil([] { return !MediaPlayer::DeviceAwake(); }));
    }

    music.Play();
    RunFor(300); // playing music keeps it open
    EXPECT_TRUE(MediaPlayer::DeviceAwake());
    music.Pause();
    ASSERT_TRUE(RunUntil([] { return !MediaPlayer::DeviceAwake(); }));
    EXPECT_EQ(music.Mode(), PlayerMode::Paused);
    music.Pause();
    EXPECT_EQ(music.Mode(), PlayerMode::Playing);
    RunFor(300);
    EXPECT_EQ(music.Mode(), PlayerMode::Playing);
    EXPECT_TRUE(MediaPlayer::DeviceAwake());
    EXPECT_EQ(musicNotices.count, 0);

    // Stopped while the device is closed, it plays again from a fresh request.
    music.Pause();
    ASSERT_TRUE(RunUntil([] { return !MediaPlayer::DeviceAwake(); }));
    music.Stop();
    key.Play();
    EXPECT_EQ(key.Mode(), PlayerMode::Playing);
    ASSERT_TRUE(RunUntil([&] { return keyNotices.count == 3; }));
    EXPECT_EQ(musicNotices.count, 0);
    MediaPlayer::SetRestDelay(std::chrono::milliseconds(3000));
}

// Music alone is mixed in long buffers; where key sounds may play the buffer is short,
// and a quiet device of the long size is closed at once so that the next key sound
// opens a short one. A sounding device keeps its size until it rests.
TEST_F(MediaPlayerTest, KeySoundsGetAShortBufferAndMusicAloneALongOne)
{
    MediaPlayer::SetRestDelay(std::chrono::milliseconds(100));
    MediaPlayer music, key;
    key.Open(Write("key.wav", soundfiles::Wave(30)));
    music.Open(Write("long.mid", soundfiles::Midi(3000)));

    MediaPlayer::SetKeySoundsDue(false);
    music.Play();
    EXPECT_EQ(MediaPlayer::DeviceFrames(), 4096);
    MediaPlayer::SetKeySoundsDue(true);
    EXPECT_EQ(MediaPlayer::DeviceFrames(), 4096);
    EXPECT_EQ(music.Mode(), PlayerMode::Playing);
    music.Stop();
    ASSERT_TRUE(RunUntil([] { return !MediaPlayer::DeviceAwake(); }));
    MediaPlayer::SetRestDelay(std::chrono::milliseconds(3000));
    key.Play();
    EXPECT_EQ(MediaPlayer::DeviceFrames(), 1024);

    ASSERT_TRUE(RunUntil([&] { return key.Mode() == PlayerMode::Stopped; }));
    EXPECT_TRUE(MediaPlayer::DeviceAwake()); // resting, not yet closed
    MediaPlayer::SetKeySoundsDue(false);     // quiet: closed at once
    EXPECT_FALSE(MediaPlayer::DeviceAwake());
    music.Play();
    EXPECT_EQ(MediaPlayer::DeviceFrames(), 4096);
    music.Stop();
    MediaPlayer::SetKeySoundsDue(true);
    EXPECT_FALSE(MediaPlayer::DeviceAwake());
}

TEST_F(MediaPlayerTest, NewMusicStopsTheOldWithoutNotice)
{
    MediaPlayer first, second;
    Notices firstNotices(first), secondNotices(second);
    first.Open(Write("first.mid", soundfiles::Midi(3000)));
    second.Open(Write("second.mid", soundfiles::Midi(3000)));
    first.Play();
    second.Play();
    EXPECT_EQ(first.Mode(), PlayerMode::Stopped);
    EXPECT_EQ(second.Mode(), PlayerMode::Playing);
    RunFor(100);
    EXPECT_EQ(firstNotices.count, 0);
    first.Play(); // and the other way round
    EXPECT_EQ(second.Mode(), PlayerMode::Stopped);
    RunFor(100);
    EXPECT_EQ(secondNotices.count, 0);
}

TEST_F(MediaPlayerTest, BadFilesFailCleanly)
{
    const std::string midi = soundfiles::Midi(10);
    const std::string wave = soundfiles::Wave(50);
    const std::pair<const char*, std::string> cases[] = {
        {"empty.mid", ""},
        {"garbage.mid", std::string(300, '\x5A')},
        {"garbage-after-header.mid", "MThd" + std::string(300, '\xEE')},
        {"cut-track.mid", midi.substr(0, midi.size() - 5)},
        {"wrong-format.wav", wave.substr(0, 20) + std::string(24, '\xFF') + wave.substr(44)},
        {"header-only.wav", wave.substr(0, 12)},
    };
    MediaPlayer player;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(player.Open(Write(name, bytes)), FileError);
        EXPECT_EQ(player.Mode(), PlayerMode::Closed);
        player.Play(); // a closed player ignores the operations
        player.Pause();
        player.Stop();
    }
    EXPECT_THROW(player.Open(dir / "missing.wav"), FileError);
    EXPECT_THROW(player.Open(dir.path()), FileError);
    try {
        player.Open(dir / "missing.mid");
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.mid"), std::string::npos);
    }
    player.Open(Write("good.wav", wave));
    EXPECT_EQ(player.Mode(), PlayerMode::Stopped);
}

} // namespace
