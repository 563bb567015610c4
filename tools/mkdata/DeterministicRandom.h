#pragma once
// A small generator with a fixed sequence on every platform, so that the
// generated data files are the same bytes on every build.
#include <cstdint>

namespace zobu::mkdata {

class DeterministicRandom {
public:
    explicit DeterministicRandom(uint64_t seed) : state_(seed) {}

    uint32_t Next()
    {
        // xorshift64*
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1DULL) >> 32);
    }

    // Uniform enough for data generation: 0 <= result < n.
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }

private:
    uint64_t state_;
};

} // namespace zobu::mkdata
