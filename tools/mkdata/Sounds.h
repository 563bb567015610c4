#pragma once
// The two short sounds of the practice pages, synthesised as 16-bit mono PCM.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zobu::mkdata {

inline constexpr int SoundRate = 22050;

// A RIFF WAVE file of 16-bit mono samples.
std::string EncodeWav(const std::vector<int16_t>& samples, int rate);

// A short soft click: a damped high tone over a little decaying noise.
std::vector<int16_t> KeyClickSamples();

// A short low buzz with soft edges.
std::vector<int16_t> ErrorBuzzSamples();

void WriteSounds(const std::filesystem::path& installDir);

} // namespace zobu::mkdata
