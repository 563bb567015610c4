/*
 * Keeps one generator in a function-local static, so seeding it affects later draws everywhere.
 */
#include "practice/core/Random.h"

#include <chrono>

namespace zobu {

std::mt19937& RandomGenerator()
{
    static std::mt19937 generator(static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return generator;
}

// The shift drops the lowest bit.
std::uint32_t NextRandom() { return RandomGenerator()() >> 1; }

void SeedRandom(std::uint32_t seed) { RandomGenerator().seed(seed); }

} // namespace zobu
