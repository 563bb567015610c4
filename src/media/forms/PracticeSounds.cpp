/*
 * Gets the key sound and the background music ready for a practice and collects what failed into
 * one message. StartPracticeSounds opens the key sound, then hands the music to PracticeMusic,
 * whose Start checks the whole list and leaves the draw to Next. Both share skipped_, the pieces
 * given up since the last Start. Exceptions from opening or playing are caught here, so such a
 * failure costs only the sound.
 */
#include "media/forms/PracticeSounds.h"

#include "media/core/CfgFile.h"
#include "media/core/MusicList.h"
#include "platform/core/MediaPlayer.h"
#include "platform/core/MidiCheck.h"
#include "practice/core/Random.h"

#include <QStringList>

#include <algorithm>
#include <exception>

namespace zobu {
namespace {

namespace fs = std::filesystem;

QString Shown(const fs::path& file) { return QString::fromStdString(file.string()); }

bool Holds(const std::vector<fs::path>& skipped, const fs::path& piece)
{
    return std::find(skipped.begin(), skipped.end(), piece) != skipped.end();
}

} // namespace

bool PracticeMusic::Start(MediaPlayer& player, const TCfgData& cfg)
{
    // A piece that failed in the last practice gets a new chance.
    skipped_.clear();
    // The whole list is checked before anything plays, so Skipped() can name the bad pieces at
    // once; a bad piece listed twice is entered once.
    for (const fs::path& piece : MusicOf(cfg))
        if (!Holds(skipped_, piece) && !MidiFileFault(piece).empty())
            skipped_.push_back(piece);
    return Next(player, cfg);
}

bool PracticeMusic::Next(MediaPlayer& player, const TCfgData& cfg)
{
    const MusicList list = MusicOf(cfg);
    for (;;) {
        MusicList left;
        for (const fs::path& piece : list)
            if (!Holds(skipped_, piece))
                left.push_back(piece);
        if (left.empty()) {
            player.Close();
            return false;
        }
        // left is not empty here, so the modulo is valid: with 3 pieces left, a draw of 7 picks
        // index 1.
        const fs::path& piece = left[NextRandom() % static_cast<std::uint32_t>(left.size())];
        if (!MidiFileFault(piece).empty()) { // broken since the start
            skipped_.push_back(piece);
            continue;
        }
        try {
            player.Stop();
            player.Open(piece);
            player.Play();
            return true;
        } catch (const std::exception&) {
            // Each failed round takes a piece out of the next left, so the loop must end.
            skipped_.push_back(piece);
        }
    }
}

SoundStart StartPracticeSounds(MediaPlayer& keyPlayer, const fs::path& keyFile, bool keyAllowed,
                               PracticeMusic& music, MediaPlayer& musicPlayer, const TCfgData& cfg,
                               bool musicAllowed)
{
    SoundStart start;
    QStringList problems;
    // Without key and error sounds the music may be mixed in longer buffers.
    MediaPlayer::SetKeySoundsDue(keyAllowed);
    if (keyAllowed) {
        try {
            keyPlayer.Open(keyFile);
            start.keySound = true;
        } catch (const std::exception&) {
            problems << QString::fromUtf8("按键声音文件不能播放，这次没有按键声音：") << Shown(keyFile);
        }
    }
    if (musicAllowed) {
        start.music = music.Start(musicPlayer, cfg);
        if (!music.Skipped().empty()) {
            problems << QString::fromUtf8("下列背景音乐文件不能播放，已跳过：");
            for (const fs::path& piece : music.Skipped())
                problems << Shown(piece);
        }
        if (!start.music)
            problems << QString::fromUtf8("没有可以播放的背景音乐，这次没有背景音乐。");
    }
    start.problems = problems.join('\n');
    return start;
}

} // namespace zobu
