#pragma once
// A media player that plays one file by name: MIDI music or a WAV sound.
//
// All players share one audio device of the process, opened on first use and closed
// again after a quiet spell (nothing sounding); the next sound opens it again. A WAV file
// is loaded as a sound chunk on a channel of its own, so key and error sounds mix
// over the music and never stop it. Any other file (MIDI and the other formats the
// mixer knows) is played as music through the one music stream of the device; MIDI
// goes through FluidSynth with the installed General MIDI SoundFont. When one player
// starts music, a player whose music was still on is stopped without a notice.
//
// Players live on the user-interface thread and are used only from there. The end
// of a play request is reported by Completed(), emitted on that thread through the
// event loop; stopping, rewinding or closing a player does not report it.
#include <QObject>

#include <chrono>
#include <cstdint>
#include <filesystem>

struct Mix_Chunk;
struct _Mix_Music;

namespace zobu {

enum class PlayerMode { Closed, Stopped, Playing, Paused };

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Closes the player, then loads the file. Throws FileError when the file is missing
    // or cannot be played, ZobuError when no audio device can be opened; the player is
    // then closed.
    void Open(const std::filesystem::path& file);
    void Close();
    // Plays from the start of a stopped player, goes on with a paused one, and leaves
    // a playing one as it is. Does nothing while closed.
    void Play();
    // Stops playing and goes back to the start of the file.
    void Stop();
    // Goes back to the start; a playing or paused sound stops.
    void Rewind();
    // Pauses a playing player, resumes a paused one; does nothing otherwise.
    void Pause();
    PlayerMode Mode() const;
    const std::filesystem::path& FileName() const { return fileName_; }

    // The SoundFont used for MIDI: the General MIDI font of the system, or empty.
    static std::filesystem::path SoundFontPath();
    // How long the device stays open with nothing sounding; whether it is open now.
    static void SetRestDelay(std::chrono::milliseconds delay);
    static bool DeviceAwake();
    // Whether key sounds may play (the default). They need a device that mixes a short
    // buffer at a time; music alone is mixed in buffers four times as long, so the audio
    // thread wakes less often. Takes effect at once on a quiet device, else when it next
    // opens. DeviceFrames: the buffer of the open device, in frames; 0 when closed.
    static void SetKeySoundsDue(bool due);
    static int DeviceFrames();

signals:
    // A play request has reached the end of its file.
    void Completed();

private:
    static void EnsureDevice();
    static void ChannelFinished(int channel);
    static void MusicFinished();
    static void PostEnd(int channel, std::uint64_t request);
    void Deliver(std::uint64_t request);
    bool DevicePlaying() const;
    void ResumeOnQuietDevice();
    void Halt();

    std::filesystem::path fileName_;
    Mix_Chunk* chunk_ = nullptr;
    _Mix_Music* music_ = nullptr;
    int channel_ = -1;
    PlayerMode state_ = PlayerMode::Closed;
    std::uint64_t generation_ = 0; // the running play request, 0 while none
};

} // namespace zobu
