#pragma once
// The sounds of one practice or test: the key sound and the background music, started
// together. A sound that cannot be played is left out and named in one message; sound
// never keeps a practice from starting.
#include <QString>

#include <filesystem>
#include <vector>

namespace zobu {

class MediaPlayer;
struct TCfgData;

// The background music of one practice: pieces of the list drawn by the process's generator
// (the same piece may come again), passing over those that cannot be played for the rest
// of the practice.
class PracticeMusic {
public:
    // At the start: passes over every listed piece that is not a sound MIDI file, then
    // plays one of the others. True when a piece plays.
    bool Start(MediaPlayer& player, const TCfgData& cfg);
    // After a piece has ended: the next one, drawn the same way. A piece that cannot be
    // opened or played now is passed over too. True when a piece plays; else the player
    // is closed.
    bool Next(MediaPlayer& player, const TCfgData& cfg);
    // The pieces passed over since the start, in the order they were found.
    const std::vector<std::filesystem::path>& Skipped() const { return skipped_; }

private:
    std::vector<std::filesystem::path> skipped_;
};

struct SoundStart {
    bool keySound = false; // the key sound is open
    bool music = false;    // a piece of music plays
    QString problems;      // what could not be played, in a few lines for the user; empty when all went well
};

// Opens the key sound when keyAllowed and starts the music when musicAllowed.
SoundStart StartPracticeSounds(MediaPlayer& keyPlayer, const std::filesystem::path& keyFile, bool keyAllowed,
                               PracticeMusic& music, MediaPlayer& musicPlayer, const TCfgData& cfg,
                               bool musicAllowed);

} // namespace zobu
