#include "platform/core/MediaPlayer.h"

#include "platform/core/Errors.h"
#include "platform/core/MidiCheck.h"
#include "platform/core/SynthSettings.h"

#include <QCoreApplication>
#include <QTimer>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <optional>

namespace zobu {
namespace {

namespace fs = std::filesystem;

constexpr int kChannels = 32;

// The play request that each channel and the music stream is running, by a number that
// is never reused; 0 while none. The mixer's callbacks read them on the audio thread and
// pass them on, so a late report of an old request is recognised and dropped.
std::array<std::atomic<std::uint64_t>, kChannels> channelRequest{};
std::atomic<std::uint64_t> musicRequest{0};
std::uint64_t lastRequest = 0;

// Which player holds each channel and the music stream (user-interface thread only).
bool deviceOpen = false;   // the mixer is open and mixing or ready to mix
bool deviceReady = false;  // the audio system and the synthesiser are set up
SDL_AudioDeviceID deviceId = 0; // the mixer's device, 0 when not found
std::array<MediaPlayer*, kChannels> channelOwner{};
MediaPlayer* musicOwner = nullptr;
QTimer* restTimer = nullptr;
std::chrono::milliseconds restDelay{3000};
// The device mixes kKeyFrames at a time while key sounds may play, so that one starts
// within 46 ms; music alone is mixed kMusicFrames at a time, and the audio thread wakes
// a quarter as often.
constexpr int kKeyFrames = 1024;
constexpr int kMusicFrames = 4096;
bool keySoundsDue = true;
int deviceFrames = 0; // of the open device, 0 when closed

int WantedFrames() { return keySoundsDue ? kKeyFrames : kMusicFrames; }

std::uint64_t NewRequest() { return ++lastRequest; }

std::string SdlError() { return Mix_GetError(); }

// Closes the mixer's device. Loaded sounds and music stay valid: the device always opens
// with the same format. A paused piece loses its place in the mixer but not in its
// decoder, and goes on from there when resumed.
void CloseMixer()
{
    if (!deviceOpen)
        return;
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    deviceOpen = false;
    deviceId = 0;
    deviceFrames = 0;
}

void CloseDevice()
{
    delete restTimer; // it belongs to the application that is ending
    restTimer = nullptr;
    CloseMixer();
    if (deviceReady)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceReady = false;
}

// The mixer does not tell which device it opened; it is the one device of the process
// that plays.
SDL_AudioDeviceID FindMixerDevice()
{
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
            return id;
    return 0;
}

bool Sounding()
{
    return Mix_Playing(-1) > 0 || (Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0);
}

// The device mixes only while something sounds: with every sound ended and the music
// stopped or paused it is paused at once, and closed after a quiet spell, so that no
// audio thread wakes in a lesson without music. The next sound opens it again.
void UpdateDeviceActivity()
{
    if (!deviceOpen)
        return;
    const bool sounding = Sounding();
    if (deviceId != 0)
        SDL_PauseAudioDevice(deviceId, sounding ? 0 : 1);
    if (sounding) {
        if (restTimer)
            restTimer->stop();
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (!restTimer) {
        restTimer = new QTimer(app);
        restTimer->setSingleShot(true);
        QObject::connect(restTimer, &QTimer::timeout, [] {
            if (deviceOpen && !Sounding())
                CloseMixer();
        });
    }
    restTimer->start(restDelay);
}

bool OpenMixer()
{
    // No format changes allowed: what was loaded for one opening plays in the next.
    const int frames = WantedFrames();
    if (Mix_OpenAudioDevice(kDeviceRate, MIX_DEFAULT_FORMAT, 2, frames, nullptr, 0) != 0)
        return false;
    deviceFrames = frames;
    Mix_AllocateChannels(kChannels);
    deviceOpen = true;
    deviceId = FindMixerDevice();
    return true;
}

bool TryOpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // The mixer marks a paused sound with the tick count, and a count of 0 reads as not
    // paused: a pause in the first millisecond after SDL starts would be lost.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    if (!OpenMixer()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::string ReadHead(const fs::path& file, std::size_t count)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool IsWave(const std::string& head) { return head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WAVE"; }

[[noreturn]] void CannotOpen(const fs::path& file, const std::string& reason)
{
    throw FileError("Cannot open file \"" + file.string() + "\": " + reason);
}

} // namespace

fs::path MediaPlayer::SoundFontPath()
{
    for (const char* candidate : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
             "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

// Opens the process's audio device, or opens it again after a quiet spell. Without a
// working sound output the device falls back to the silent driver, so sounds are lost but
// practice goes on.
void MediaPlayer::EnsureDevice()
{
    if (deviceOpen)
        return;
    if (deviceReady) {
        if (!OpenMixer())
            throw ZobuError("Cannot open the audio device: " + SdlError());
        Mix_ChannelFinished(&MediaPlayer::ChannelFinished);
        Mix_HookMusicFinished(&MediaPlayer::MusicFinished);
        return;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!TryOpenDevice()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!TryOpenDevice())
            throw ZobuError("Cannot open the audio device: " + SdlError());
    }
    deviceReady = true;
    Mix_ChannelFinished(&MediaPlayer::ChannelFinished);
    Mix_HookMusicFinished(&MediaPlayer::MusicFinished);
    UseBackgroundSynthSettings();
    Mix_Init(MIX_INIT_MID);
    const fs::path font = MediaPlayer::SoundFontPath();
    if (!font.empty())
        Mix_SetSoundFonts(font.c_str());
    UpdateDeviceActivity();
    if (QCoreApplication::instance())
        qAddPostRoutine(CloseDevice);
}

void MediaPlayer::SetRestDelay(std::chrono::milliseconds delay) { restDelay = delay; }

bool MediaPlayer::DeviceAwake() { return deviceOpen; }

int MediaPlayer::DeviceFrames() { return deviceFrames; }

void MediaPlayer::SetKeySoundsDue(bool due)
{
    keySoundsDue = due;
    // A quiet device of the other size closes now; the next sound opens it anew.
    if (deviceOpen && deviceFrames != WantedFrames() && !Sounding())
        CloseMixer();
}

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent) {}

MediaPlayer::~MediaPlayer() { Close(); }

void MediaPlayer::Open(const fs::path& file)
{
    Close();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        CannotOpen(file, "no such file");
    EnsureDevice();

    const std::string head = ReadHead(file, 12);
    std::optional<PieceLoad> piece;
    if (LooksLikeMidi(head)) {
        const std::string bytes = ReadMidiFile(file);
        if (const std::string fault = MidiFault(bytes); !fault.empty())
            CannotOpen(file, fault);
        piece.emplace(ProgramsOfMidi(bytes));
    }
    if (IsWave(head)) {
        // A sound is decoded whole into memory.
        constexpr std::uintmax_t kMaxWave = 64 << 20;
        if (fs::file_size(file, ec) > kMaxWave)
            CannotOpen(file, "the sound is larger than 64 MB");
        auto it = std::find(channelOwner.begin(), channelOwner.end(), nullptr);
        if (it == channelOwner.end())
            throw ZobuError("Too many sound players are open");
        chunk_ = Mix_LoadWAV(file.c_str());
        if (!chunk_)
            CannotOpen(file, SdlError());
        channel_ = static_cast<int>(it - channelOwner.begin());
        *it = this;
    } else {
        // The type comes from the content alone, never from the file's name.
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        music_ = source ? Mix_LoadMUSType_RW(source, MUS_NONE, 1) : nullptr;
        if (!music_)
            CannotOpen(file, SdlError());
    }
    fileName_ = file;
    state_ = PlayerMode::Stopped;
}

void MediaPlayer::Close()
{
    if (state_ == PlayerMode::Closed)
        return;
    Halt();
    if (chunk_) {
        Mix_FreeChunk(chunk_);
        channelOwner[channel_] = nullptr;
        chunk_ = nullptr;
        channel_ = -1;
    }
    if (music_) {
        if (musicOwner == this)
            musicOwner = nullptr;
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    fileName_.clear();
    state_ = PlayerMode::Closed;
}

// Ends what this player is sounding, without a completion notice.
void MediaPlayer::Halt()
{
    generation_ = 0;
    if (chunk_) {
        channelRequest[channel_] = 0;
        if (deviceOpen)
            Mix_HaltChannel(channel_);
    } else if (music_ && musicOwner == this) {
        musicRequest = 0;
        if (deviceOpen)
            Mix_HaltMusic();
        musicOwner = nullptr;
    }
    UpdateDeviceActivity();
}

void MediaPlayer::Play()
{
    if (state_ == PlayerMode::Paused) {
        Pause();
        return;
    }
    if (state_ == PlayerMode::Closed || Mode() == PlayerMode::Playing)
        return;
    EnsureDevice();
    Halt();
    if (chunk_) {
        generation_ = NewRequest();
        channelRequest[channel_] = generation_;
        if (Mix_PlayChannel(channel_, chunk_, 0) < 0) {
            channelRequest[channel_] = 0;
            throw ZobuError("Cannot play \"" + fileName_.string() + "\": " + SdlError());
        }
    } else {
        if (MediaPlayer* previous = musicOwner; previous && previous != this) {
            previous->Halt();
            previous->state_ = PlayerMode::Stopped;
        }
        musicOwner = this;
        generation_ = NewRequest();
        musicRequest = generation_;
        if (Mix_PlayMusic(music_, 0) != 0) {
            musicRequest = 0;
            musicOwner = nullptr;
            throw ZobuError("Cannot play \"" + fileName_.string() + "\": " + SdlError());
        }
    }
    state_ = PlayerMode::Playing;
    UpdateDeviceActivity();
}

void MediaPlayer::Stop()
{
    if (state_ == PlayerMode::Closed)
        return;
    Halt();
    state_ = PlayerMode::Stopped;
}

void MediaPlayer::Rewind() { Stop(); }

void MediaPlayer::Pause()
{
    const PlayerMode mode = Mode();
    if (mode != PlayerMode::Playing && mode != PlayerMode::Paused)
        return;
    const bool pause = mode == PlayerMode::Playing;
    if (!pause)
        ResumeOnQuietDevice();
    if (chunk_)
        pause ? Mix_Pause(channel_) : Mix_Resume(channel_);
    else
        pause ? Mix_PauseMusic() : Mix_ResumeMusic();
    state_ = pause ? PlayerMode::Paused : PlayerMode::Playing;
    UpdateDeviceActivity();
}

// Before a paused player goes on: the device closed meanwhile has dropped the paused music
// (a paused sound keeps the device open), so it starts again where its decoder stopped.
void MediaPlayer::ResumeOnQuietDevice()
{
    EnsureDevice();
    if (music_ && musicOwner == this && Mix_PlayingMusic() == 0) {
        if (Mix_PlayMusic(music_, 0) != 0)
            throw ZobuError("Cannot play \"" + fileName_.string() + "\": " + SdlError());
    }
}

PlayerMode MediaPlayer::Mode() const
{
    // A request that has just ended counts as stopped before its notice arrives.
    if (state_ == PlayerMode::Playing && !DevicePlaying())
        return PlayerMode::Stopped;
    return state_;
}

bool MediaPlayer::DevicePlaying() const
{
    if (!deviceOpen || generation_ == 0)
        return false;
    if (chunk_)
        return channelRequest[channel_] == generation_ && Mix_Playing(channel_) != 0;
    return musicOwner == this && musicRequest == generation_ && Mix_PlayingMusic() != 0;
}

void MediaPlayer::Deliver(std::uint64_t generation)
{
    if (generation == 0 || generation != generation_ || state_ != PlayerMode::Playing)
        return;
    generation_ = 0;
    state_ = PlayerMode::Stopped;
    emit Completed();
}

// Audio thread: hands the end of a request to the user-interface thread.
void MediaPlayer::PostEnd(int channel, std::uint64_t request)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || request == 0)
        return;
    QMetaObject::invokeMethod(
        app,
        [channel, request] {
            MediaPlayer* owner = channel < 0 ? musicOwner : channelOwner[channel];
            if (owner)
                owner->Deliver(request);
            UpdateDeviceActivity();
        },
        Qt::QueuedConnection);
}

void MediaPlayer::ChannelFinished(int channel)
{
    if (channel >= 0 && channel < kChannels)
        PostEnd(channel, channelRequest[channel].load());
}

void MediaPlayer::MusicFinished() { PostEnd(-1, musicRequest.load()); }

} // namespace zobu
