#pragma once
// The process's one pseudo-random generator. It is seeded from the clock on first
// use and shared by every draw (music pick, random text start, root drill shuffle),
// so the draws follow one another in the order in which they run.
#include <cstdint>
#include <random>

namespace zobu {

std::mt19937& RandomGenerator();

// The next number of the generator as a non-negative 31-bit integer.
std::uint32_t NextRandom();

// Restarts the sequence from a fixed seed (tests, reproducible runs).
void SeedRandom(std::uint32_t seed);

} // namespace zobu
