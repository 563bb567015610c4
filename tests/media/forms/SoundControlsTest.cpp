/*
 * Checks the sounds of a lesson on a main window that stays hidden in all tests but the last. A
 * test sets SysSetting, calls PrepareLessonSounds to turn the settings into flags, buttons and
 * open players, then acts through PlayKeySound, button clicks or the music player's Completed
 * signal, and StopLessonSounds closes the players again. SoundControls takes its settings and its
 * list of pieces from the main window, so tests change them there. The next piece comes from a
 * shared random generator, which the tests seed when they need to know the draw.
 */
#include "media/forms/SoundControls.h"

#include "app/forms/TMainWForm.h"
#include "common/FileBytes.h"
#include "common/InstallFixture.h"
#include "common/SoundFiles.h"
#include "common/TempDir.h"
#include "platform/core/MediaPlayer.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"
#include "practice/core/Random.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QToolButton>

#include <algorithm>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// Key sounds on and off, then music on and off.
const char* const kPictures[] = {"Keysd.bmp", "NoKeysd.bmp", "yyy.bmp", "yyn.bmp"};

// A main window over an installation folder with the sounds, the toggle pictures and
// three pieces of music long enough not to end during a test.
class SoundControlsTest : public testing::Test {
protected:
    TempDir install;
    std::vector<QString> errors;
    std::vector<QString> warnings;
    std::unique_ptr<TMainWForm> main;
    // Belongs to the main window: null until Main() has run, and not to be used once main is
    // reset. SetUp calls Main(), so the tests may use both pointers directly.
    SoundControls* sounds = nullptr;

    void SetUp() override
    {
        WriteBytes(install / "AdminPassword.txt", "60291847\n");
        // Checks for Playing come right after PlayKeySound, so this sound must not have run out by
        // then.
        WriteBytes(install / "Key.wav", soundfiles::Wave(1000));
        WriteBytes(install / "Error.wav", soundfiles::Wave(30));
        for (const char* name : kPictures) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            picture.save(QString::fromStdString((install / name).string()), "BMP");
        }
        // A folder name code page 936 cannot hold: the record keeps it all the same.
        fs::create_directory(install / "音乐😀");
        // Builds the window, after the sounds and pictures are in the folder. The list goes
        // straight into CfgData; the first show() reads the configuration and would put the eight
        // defaults in its place, so tests that need these three pieces leave the window hidden.
        TCfgData& cfg = Main().CfgData;
        cfg.MusicCount = 3;
        for (int k = 0; k < 3; ++k) {
            const fs::path piece = install / "音乐😀" / ("曲" + std::to_string(k) + ".mid");
            WriteBytes(piece, soundfiles::Midi(5000 + k));
            cfg.Music[k] = CfgEntry(piece);
        }
        // Warnings are kept apart because a sound that cannot be played must give a warning; every
        // other kind of message counts as an error here.
        SetMessageHook([this](MsgKind kind, const QString& text, const QString&, MsgButtons) {
            (kind == MsgKind::Warning ? warnings : errors).push_back(text);
            return true;
        });
        OverrideScreenSize(QSize(1024, 768));
        test::LayOutInstallation(install.path());
    }
    void TearDown() override
    {
        // The window goes while the hook is still set, so a message raised during its destruction
        // would land in the vectors and not in a real box that waits for an answer.
        main.reset();
        SetMessageHook(nullptr);
        OverrideScreenSize(std::nullopt);
    }
    TMainWForm& Main()
    {
        if (!main) {
            main = std::make_unique<TMainWForm>(install.path());
            sounds = main->Sounds;
        }
        return *main;
    }
    void Settings(bool keySound, bool music)
    {
        // Writes the settings alone. KeySoundOn, MusicOn and the buttons follow at the next
        // PrepareLessonSounds.
        Main().SysSetting.LxKeyMusic = keySound;
        Main().SysSetting.LxBackMusic = music;
    }
    // The piece the next draw of the generator picks, after seeding it.
    std::string NextPiece(std::uint32_t seed)
    {
        SeedRandom(seed);
        // Repeats the choice the player code is expected to make, for a list of three pieces. With
        // another MusicCount the remainder would have to change too.
        const std::string piece = CfgEntryPath(Main().CfgData.Music[NextRandom() % 3]).string();
        // Seeding again takes back the draw just used, so the code under test gets the same
        // number. The forecast holds only if nothing else draws in between.
        SeedRandom(seed);
        return piece;
    }
    // The button carries its picture's file name in a property, which is set even when the file is
    // missing and the icon is empty.
    static QString Picture(QToolButton* b) { return b->property("picture").toString(); }
};

TEST_F(SoundControlsTest, LessonStartFollowsTheSettingsAndTheEndClosesAll)
{
    for (const auto& [keySound, music] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        SCOPED_TRACE(testing::Message() << "key " << keySound << " music " << music);
        Settings(keySound, music);
        const std::string piece = NextPiece(7);
        sounds->PrepareLessonSounds();
        EXPECT_EQ(main->KeySoundOn, keySound);
        EXPECT_EQ(main->MusicOn, music);
        // isVisibleTo tells whether the button would show if KPanel did. Plain isVisible would be
        // false in all four rounds because the window itself is hidden.
        EXPECT_EQ(sounds->KeyMBtn->isVisibleTo(main->KPanel), keySound);
        EXPECT_EQ(sounds->MusicBtn->isVisibleTo(main->KPanel), music);
        // A wanted key sound is opened at once but stays silent until a key is struck, hence
        // Stopped; an unwanted one is not opened at all.
        EXPECT_EQ(sounds->KeyMediaPlayer->Mode(), keySound ? PlayerMode::Stopped : PlayerMode::Closed);
        EXPECT_EQ(sounds->MusicMediaPlayer->Mode(), music ? PlayerMode::Playing : PlayerMode::Closed);
        if (keySound) {
            EXPECT_EQ(Picture(sounds->KeyMBtn), "Keysd.bmp");
            EXPECT_FALSE(sounds->KeyMBtn->icon().isNull());
        }
        if (music) {
            EXPECT_EQ(sounds->MusicMediaPlayer->FileName(), fs::path(piece));
            EXPECT_EQ(Picture(sounds->MusicBtn), "yyy.bmp");
            // Music without key sounds is mixed in long buffers.
            EXPECT_EQ(MediaPlayer::DeviceFrames(), keySound ? 1024 : 4096);
        }
        // A key sound during the music leaves the music playing.
        sounds->PlayKeySound();
        EXPECT_EQ(sounds->KeyMediaPlayer->Mode(), keySound ? PlayerMode::Playing : PlayerMode::Closed);
        EXPECT_EQ(sounds->MusicMediaPlayer->Mode(), music ? PlayerMode::Playing : PlayerMode::Closed);

        // Opens the third player as well, so that the check below finds StopLessonSounds closing
        // something.
        sounds->OpenErrorSound();
        sounds->StopLessonSounds();
        for (MediaPlayer* p : {sounds->KeyMediaPlayer, sounds->MusicMediaPlayer, sounds->ZgMediaPlayer})
            EXPECT_EQ(p->Mode(), PlayerMode::Closed) << p->objectName().toStdString();
    }
    // This static setting outlives the players of this test, and the last round ran without key
    // sounds. It is put back for the tests that follow in the same process.
    MediaPlayer::SetKeySoundsDue(true);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SoundControlsTest, TogglesFlipFlagsPicturesAndPlayers)
{
    // The round with pictures has to come first, since the other one deletes the files.
    for (bool withPictures : {true, false}) {
        SCOPED_TRACE(withPictures ? "pictures" : "no pictures");
        if (!withPictures)
            for (const char* name : kPictures)
                fs::remove(install / name);
        Settings(true, true);
        sounds->PrepareLessonSounds();
        const struct {
            QToolButton* button;
            const char* offPicture;
            const char* onPicture;
            const char* offText;
            bool TMainWForm::*flag;
        } toggles[] = {
            {sounds->MusicBtn, "yyn.bmp", "yyy.bmp", "音乐关", &TMainWForm::MusicOn},
            {sounds->KeyMBtn, "NoKeysd.bmp", "Keysd.bmp", "键音关", &TMainWForm::KeySoundOn},
        };
        for (const auto& t : toggles) {
            t.button->click();
            // The flag is a pointer to a member, which lets one loop check both toggles. It needs
            // main.get() because unique_ptr has no ->* operator.
            EXPECT_FALSE(main.get()->*t.flag);
            EXPECT_EQ(Picture(t.button), t.offPicture);
            // Without the file the button falls back to a text, so exactly one of icon and text is
            // present in either round.
            EXPECT_EQ(t.button->icon().isNull(), !withPictures);
            EXPECT_EQ(t.button->text(), withPictures ? QString() : QString::fromUtf8(t.offText));
        }
        // Off: the music is held, and keys make no sound.
        EXPECT_EQ(sounds->MusicMediaPlayer->Mode(), PlayerMode::Paused);
        sounds->PlayKeySound();
        // Stopped, not Closed: the toggle leaves the sound open, and after the second click
        // PlayKeySound works without preparing the lesson again.
        EXPECT_EQ(sounds->KeyMediaPlayer->Mode(), PlayerMode::Stopped);

        for (const auto& t : toggles) {
            t.button->click();
            EXPECT_TRUE(main.get()->*t.flag);
            EXPECT_EQ(Picture(t.button), t.onPicture);
        }
        EXPECT_EQ(sounds->MusicMediaPlayer->Mode(), PlayerMode::Playing);
        sounds->PlayKeySound();
        EXPECT_EQ(sounds->KeyMediaPlayer->Mode(), PlayerMode::Playing);
        sounds->StopLessonSounds();
    }
}

TEST_F(SoundControlsTest, EndOfPiecePicksTheNextUnlessPausedOrOff)
{
    Settings(true, true);
    sounds->PrepareLessonSounds();
    MediaPlayer* player = sounds->MusicMediaPlayer;

    // Ended: the next piece is drawn from the list and plays.
    const std::string next = NextPiece(11);
    // Completed is emitted by hand instead of waiting for the piece to run out. Stop comes first
    // because a piece that has ended is no longer playing.
    player->Stop();
    emit player->Completed();
    EXPECT_EQ(player->FileName(), fs::path(next));
    EXPECT_EQ(player->Mode(), PlayerMode::Playing);

    // Paused: the notice of an interrupted request starts nothing.
    sounds->MusicBtnClick();
    const fs::path held = player->FileName();
    emit player->Completed();
    EXPECT_EQ(player->Mode(), PlayerMode::Paused);
    EXPECT_EQ(player->FileName(), held);

    // Music off by the toggle or by the settings: nothing starts either.
    player->Stop();
    // The toggle is still off, but the player is now Stopped and not Paused, so the flag alone has
    // to hold the music back.
    sounds->MusicMediaPlayerNotify();
    EXPECT_EQ(player->Mode(), PlayerMode::Stopped);
    // This click turns the toggle on again, so that below only the setting LxBackMusic is left to
    // prevent the next piece.
    sounds->MusicBtnClick();
    player->Stop();
    main->SysSetting.LxBackMusic = false;
    sounds->MusicMediaPlayerNotify();
    EXPECT_EQ(player->Mode(), PlayerMode::Stopped);

    // A list of one piece repeats it.
    main->SysSetting.LxBackMusic = true;
    // The other two entries stay filled in. The draw must go by MusicCount, which leaves entry 0
    // as the only choice.
    main->CfgData.MusicCount = 1;
    sounds->MusicMediaPlayerNotify();
    EXPECT_EQ(player->FileName(), CfgEntryPath(main->CfgData.Music[0]));
    EXPECT_EQ(player->Mode(), PlayerMode::Playing);
    sounds->StopLessonSounds();
}

TEST_F(SoundControlsTest, SoundThatCannotBePlayedIsLeftOutWithOneWarning)
{
    Main();
    // Reads the entry and not MusicCount, so the paths can be had even in the case that empties
    // the list.
    const auto piece = [&](int k) { return CfgEntryPath(main->CfgData.Music[k]); };
    const auto text = [](const fs::path& file) { WriteBytes(file, "a text file, renamed\n"); };
    // Each case names its damage and the state expected after it: keySound and music are the flags
    // PrepareLessonSounds should leave behind.
    const struct {
        const char* name;
        std::function<void()> damage;
        bool keySound;
        std::vector<int> skipped; // pieces named in the warning
        bool music;
    } cases[] = {
        {"key sound missing", [&] { fs::remove(install / "Key.wav"); }, false, {}, true},
        {"one piece turned into text", [&] { text(piece(1)); }, true, {1}, true},
        {"one piece deleted, one cut short", [&] {
             fs::remove(piece(0));
             WriteBytes(piece(2), soundfiles::Midi(100).substr(0, 30));
         }, true, {0, 2}, true},
        {"every piece broken", [&] { for (int k = 0; k < 3; ++k) text(piece(k)); }, true, {0, 1, 2}, false},
        {"empty music list", [&] { main->CfgData.MusicCount = 0; }, true, {}, false},
    };
    for (const auto& c : cases) {
        // The draws of several seeds: whichever piece is drawn first, a broken one never plays.
        for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            errors.clear();
            warnings.clear();
            Settings(true, true);
            // Puts back what an earlier round may have damaged: the key sound, the count and all
            // three pieces. Every round thus suffers from its own damage only.
            WriteBytes(install / "Key.wav", soundfiles::Wave(1000));
            main->CfgData.MusicCount = 3;
            for (int k = 0; k < 3; ++k)
                WriteBytes(piece(k), soundfiles::Midi(5000 + k));
            c.damage();
            SeedRandom(seed);
            sounds->PrepareLessonSounds();
            EXPECT_TRUE(errors.empty());
            // One warning covers everything left out. With every piece broken it names three files
            // and the lack of music together; an empty list skips no piece but still warns,
            // through the music flag.
            const bool warned = !c.skipped.empty() || !c.keySound || !c.music;
            // Has to be an ASSERT, as warnings[0] is read below.
            ASSERT_EQ(warnings.size(), warned ? 1u : 0u);
            EXPECT_EQ(main->KeySoundOn, c.keySound);
            EXPECT_EQ(sounds->KeyMBtn->isVisibleTo(main->KPanel), c.keySound);
            EXPECT_EQ(main->MusicOn, c.music);
            EXPECT_EQ(sounds->MusicBtn->isVisibleTo(main->KPanel), c.music);
            EXPECT_EQ(sounds->MusicMediaPlayer->Mode(), c.music ? PlayerMode::Playing : PlayerMode::Closed);
            if (warned) {
                // Compared in both directions: the sentence must be there when the key sound
                // failed and must be absent when it did not.
                EXPECT_EQ(warnings[0].contains(QString::fromUtf8("按键声音文件不能播放")), !c.keySound)
                    << warnings[0].toStdString();
                EXPECT_EQ(warnings[0].contains(QString::fromUtf8("没有可以播放的背景音乐")), !c.music);
                for (int k = 0; k < 3; ++k) {
                    const bool named = std::find(c.skipped.begin(), c.skipped.end(), k) != c.skipped.end();
                    EXPECT_EQ(warnings[0].contains(QString::fromStdString(piece(k).string())), named) << k;
                }
            }
            // The next pieces pass over the broken ones without a word.
            std::vector<fs::path> broken;
            for (int k : c.skipped)
                broken.push_back(piece(k));
            // Each turn checks the piece now playing and then ends it. Six turns cover the opening
            // piece and its first five successors by name; the sixth successor is checked only for
            // playing. With no music there is nothing to end, so the loop is skipped.
            for (int next = 0; next < 6 && c.music; ++next) {
                const fs::path playing = sounds->MusicMediaPlayer->FileName();
                EXPECT_EQ(std::count(broken.begin(), broken.end(), playing), 0) << playing;
                sounds->MusicMediaPlayer->Stop();
                emit sounds->MusicMediaPlayer->Completed();
                EXPECT_EQ(sounds->MusicMediaPlayer->Mode(), PlayerMode::Playing);
            }
            EXPECT_EQ(warnings.size(), warned ? 1u : 0u);
            sounds->StopLessonSounds();
        }
    }

    // Pieces broken while the lesson runs: the music ends quietly when none is left.
    warnings.clear();
    // The last case left the list empty, so the count has to be set again before the lesson can
    // have music.
    main->CfgData.MusicCount = 3;
    for (int k = 0; k < 3; ++k)
        WriteBytes(piece(k), soundfiles::Midi(5000 + k));
    sounds->PrepareLessonSounds();
    ASSERT_EQ(sounds->MusicMediaPlayer->Mode(), PlayerMode::Playing);
    for (int k = 0; k < 3; ++k)
        fs::remove(piece(k));
    sounds->MusicMediaPlayer->Stop();
    emit sounds->MusicMediaPlayer->Completed();
    // Closed and not Stopped: no piece could be opened. Unlike at the start of a lesson, running
    // out of pieces raises no warning here.
    EXPECT_EQ(sounds->MusicMediaPlayer->Mode(), PlayerMode::Closed);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(errors.empty());
    sounds->StopLessonSounds();
}

// A root drill opens the error sound: a broken one is named once and never played.
TEST_F(SoundControlsTest, AnErrorSoundThatCannotBePlayedIsLeftOutWithAWarning)
{
    Settings(true, false);
    // Set by hand because this test does not call PrepareLessonSounds, which would derive the flag
    // from the settings.
    main->KeySoundOn = true;
    // The good round comes first, since the broken one overwrites Error.wav for good.
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "sound");
        warnings.clear();
        if (broken)
            WriteBytes(install / "Error.wav", "a text file, renamed\n");
        EXPECT_NO_THROW(sounds->OpenErrorSound());
        // Called even after a failed opening: playing on a closed player must do nothing and must
        // not throw.
        EXPECT_NO_THROW(sounds->PlayErrorSound());
        EXPECT_EQ(warnings.size(), broken ? 1u : 0u);
        // Checks both rounds at once: the player is closed exactly when the file is broken.
        EXPECT_EQ(sounds->ZgMediaPlayer->Mode() == PlayerMode::Closed, broken);
        sounds->StopLessonSounds();
    }
}

TEST_F(SoundControlsTest, FirstShowReadsTheMediaConfiguration)
{
    WriteBytes(install / "ZOBU.BGP", "picture");
    Main().show();
    // SetUp put three pieces into the record, so eight shows that the first show() replaced them.
    EXPECT_EQ(main->CfgData.MusicCount, 8);
    EXPECT_TRUE(fs::exists(install / "ZOBU.CFG"));
}

} // namespace
