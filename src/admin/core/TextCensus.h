#pragma once
// Whether a file chosen as practice text is text at all. A picture, a program or random
// bytes would convert "successfully" into garbage, so such a file is refused before the
// conversion: it holds zero bytes (zero code units in UTF-16), or more than one in a
// hundred of its characters are control characters (other than tab, line feed and
// carriage return) or byte sequences its encoding does not allow.
#include "admin/core/TextEncoding.h"

#include <cstddef>
#include <cstdint>

namespace zobu {

// Counts, over bytes fed in pieces and read in one encoding, the characters and those
// that no text holds.
class TextCensus {
public:
    explicit TextCensus(TEncoding encoding) : encoding_(encoding) {}

    void Feed(const unsigned char* data, std::size_t size);
    // The end of the file: a character cut off there counts as a bad sequence.
    void Finish();

    std::uint64_t Characters() const { return characters_; }
    std::uint64_t Zeros() const { return zeros_; }
    std::uint64_t Controls() const { return controls_; }
    std::uint64_t BadSequences() const { return bad_; }
    bool LooksLikeText() const;

private:
    void Unit(std::uint32_t codePoint);
    void Bad();
    void FeedAnsi(unsigned char b);
    void FeedUtf8(unsigned char b);
    void FeedUtf16(unsigned char b);

    TEncoding encoding_;
    std::uint64_t characters_ = 0;
    std::uint64_t zeros_ = 0;
    std::uint64_t controls_ = 0;
    std::uint64_t bad_ = 0;
    // A character begun in an earlier piece.
    int pending_ = 0;           // bytes still expected (GBK trail, UTF-8 continuations, UTF-16 half)
    std::uint32_t partial_ = 0; // what has been read of it
    unsigned char low_ = 0x80;  // UTF-8: allowed range of the next continuation byte
    unsigned char high_ = 0xBF;
    std::uint32_t highSurrogate_ = 0; // UTF-16: a high surrogate waiting for its low half
};

} // namespace zobu
