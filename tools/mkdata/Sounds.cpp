/*
 * Synthesises the key click and the error buzz sample by sample and writes them as WAV files. Each
 * generator mixes sine waves, shaped by envelopes, in floating point and passes the result through
 * ToSample; EncodeWav then puts a header before the samples. Generators and header must use the
 * same SoundRate, or pitch and duration shift on playback.
 */
#include "Sounds.h"

#include "ByteWriter.h"
#include "DeterministicRandom.h"
#include "OutputFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zobu::mkdata {
namespace {

// Clamps before scaling, so a level of 1.2 becomes 32767 instead of leaving the 16-bit range.
int16_t ToSample(double v)
{
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

} // namespace

std::string EncodeWav(const std::vector<int16_t>& samples, int rate)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36.
    PutLe32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutLe32(out, 16);
    PutLe16(out, 1); // PCM
    PutLe16(out, 1); // mono
    PutLe32(out, rate);
    // Bytes per second: one channel of two bytes per sample.
    PutLe32(out, rate * 2);
    PutLe16(out, 2);
    PutLe16(out, 16);
    out += "data";
    PutLe32(out, dataBytes);
    for (int16_t s : samples)
        PutLe16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<int16_t> KeyClickSamples()
{
    // Multiplying first keeps the precision of the integer division: 992250 / 1000 = 992 samples.
    const int count = SoundRate * 45 / 1000;
    DeterministicRandom random(7);
    std::vector<int16_t> samples;
    double low = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundRate;
        const double noise = random.Next() / 2147483648.0 - 1.0;
        low += 0.35 * (noise - low); // soften the noise
        const double tone = std::sin(2 * std::numbers::pi * 1800 * t) * std::exp(-t * 180);
        const double body = std::sin(2 * std::numbers::pi * 420 * t) * std::exp(-t * 90);
        // A ramp over the first 20 samples, just under a millisecond, avoids a jump from silence.
        const double attack = std::min(1.0, i / 20.0);
        samples.push_back(ToSample(attack * (0.30 * tone + 0.25 * body + 0.35 * low * std::exp(-t * 260))));
    }
    return samples;
}

std::vector<int16_t> ErrorBuzzSamples()
{
    const int count = SoundRate * 300 / 1000;
    std::vector<int16_t> samples;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundRate;
        double v = 0;
        // Odd harmonics of a low tone: a buzz without the harshness of a square wave.
        for (int h = 1; h <= 9; h += 2)
            v += std::sin(2 * std::numbers::pi * 130 * h * t) / (h * 1.2);
        // Rises over 15 ms and falls over the last 60 ms: at t = 0.27 it is 0.5. The 0.3 must
        // match the 300 ms above, or the end is cut off or turns negative.
        const double edge = std::min({1.0, t / 0.015, (0.3 - t) / 0.06});
        const double wobble = 0.85 + 0.15 * std::sin(2 * std::numbers::pi * 18 * t);
        samples.push_back(ToSample(0.42 * v * edge * wobble));
    }
    return samples;
}

void WriteSounds(const std::filesystem::path& installDir)
{
    WriteIfChanged(installDir / "Key.wav", EncodeWav(KeyClickSamples(), SoundRate));
    WriteIfChanged(installDir / "Error.wav", EncodeWav(ErrorBuzzSamples(), SoundRate));
}

} // namespace zobu::mkdata
