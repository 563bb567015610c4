#pragma once
// Tiny sound files made by the tests: a WAV tone and a one-note MIDI piece.
#include <cmath>
#include <cstdint>
#include <string>

namespace soundfiles {

inline void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void PutBe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 16-bit mono tone of the given length at 22050 Hz.
inline std::string Wave(int milliseconds)
{
    constexpr std::uint32_t rate = 22050;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string out = "RIFF";
    PutLe(out, 36 + samples * 2, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);        // PCM
    PutLe(out, 1, 2);        // mono
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4); // bytes per second
    PutLe(out, 2, 2);        // block size
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i)
        PutLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))), 2);
    return out;
}

// One piano note held for about the given length (480 ticks a quarter at 120 beats a minute).
inline std::string Midi(int milliseconds)
{
    const std::uint32_t ticks = static_cast<std::uint32_t>(milliseconds) * 96 / 100;
    std::string track;
    track += std::string("\x00\x90\x3C\x64", 4); // note on, middle C
    for (int shift = 21; shift > 0; shift -= 7) // delta time as a variable-length number
        track += static_cast<char>(0x80 | ((ticks >> shift) & 0x7F));
    track += static_cast<char>(ticks & 0x7F);
    track += std::string("\x80\x3C\x40", 3);     // note off
    track += std::string("\x00\xFF\x2F\x00", 4); // end of track
    std::string out = "MThd";
    PutBe(out, 6, 4);
    PutBe(out, 0, 2); // format 0
    PutBe(out, 1, 2); // one track
    PutBe(out, 480, 2);
    out += "MTrk";
    PutBe(out, static_cast<std::uint32_t>(track.size()), 4);
    return out + track;
}

} // namespace soundfiles
