#pragma once
// The inner loops of the text conversion: decoders that cut a block of source bytes into
// characters, and a filter that keeps or drops each character and writes the kept bytes.
// A decoder returns how many bytes it used; the rest (an unfinished character at the end
// of a block) comes again at the start of the next block. With last set, nothing is left.
// Each decoder works on a local copy of the filter: the bytes it writes could otherwise
// alias the filter's own fields and force them out of registers.
#include "platform/core/Cp936.h"

#include <cstddef>
#include <cstdint>

namespace zobu {

template <bool English>
class TextFilter {
public:
    explicit TextFilter(const std::uint16_t* unitTable) : table_(unitTable) {}

    void Begin(char* out) { begin_ = out_ = out; }
    std::size_t Written() const { return static_cast<std::size_t>(out_ - begin_); }
    std::uint64_t Dropped() const { return dropped_; }

    // A byte, or bytes, that make no character.
    void Drop(unsigned n = 1) { dropped_ += n; }

    // A UTF-16 code unit: converted to code page 936 ("?" for what it lacks), unit 0 yields nothing.
    void Unit(char16_t u)
    {
        if (u == 0)
            return;
        const std::uint16_t code = table_[u];
        if (code > 0xFF)
            Pair(static_cast<unsigned char>(code), static_cast<unsigned char>(code >> 8));
        else
            Single(code == 0 ? '?' : static_cast<unsigned char>(code));
    }

    // A single-byte character; byte 0 yields nothing.
    void Single(unsigned char b)
    {
        if (b == 0)
            return;
        if (English && b >= 0x20 && b <= 0x7E)
            *out_++ = static_cast<char>(b);
        else
            ++dropped_;
    }

    // A double-byte character.
    void Pair(unsigned char lead, unsigned char trail)
    {
        if (English) {
            ++dropped_;
        } else {
            *out_++ = static_cast<char>(lead);
            *out_++ = static_cast<char>(trail);
        }
    }

private:
    const std::uint16_t* table_;
    char* begin_ = nullptr;
    char* out_ = nullptr;
    std::uint64_t dropped_ = 0;
};

inline bool IsGbkTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }
inline bool IsUtf8Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// GBK from the start of the text: a lead byte with a valid trail byte is one character; a
// lead byte without one, and 0x80 and 0xFF, make no character and are dropped alone.
template <class Filter>
std::size_t DecodeAnsi(const unsigned char* p, std::size_t n, bool last, Filter& sink)
{
    Filter filter = sink;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            filter.Single(b);
            ++i;
            continue;
        }
        const bool lead = IsLeadByte(b);
        if (lead && i + 1 == n && !last)
            break; // the trail byte comes with the next block
        if (lead && i + 1 < n && IsGbkTrailByte(p[i + 1])) {
            filter.Pair(b, p[i + 1]);
            i += 2;
        } else {
            filter.Drop();
            ++i;
        }
    }
    sink = filter;
    return i;
}

// UTF-16 code units; a last odd byte is dropped.
template <bool BigEndian, class Filter>
std::size_t DecodeUtf16(const unsigned char* p, std::size_t n, bool last, Filter& sink)
{
    Filter filter = sink;
    std::size_t i = 0;
    for (; i + 1 < n; i += 2)
        filter.Unit(BigEndian ? static_cast<char16_t>(p[i] << 8 | p[i + 1])
                              : static_cast<char16_t>(p[i] | p[i + 1] << 8));
    if (last && i < n) {
        filter.Drop();
        ++i;
    }
    sink = filter;
    return i;
}

// UTF-8 as far as three-byte sequences: ASCII and three-byte sequences give one code unit
// each. A three-byte lead whose next byte is no continuation byte is dropped alone; with one
// continuation byte and then none, the two are dropped. Every other byte above 0x7F (lone
// continuation bytes, leads of two- and four-byte sequences, 0xF8-0xFF) is dropped alone.
template <class Filter>
std::size_t DecodeUtf8(const unsigned char* p, std::size_t n, bool last, Filter& sink)
{
    Filter filter = sink;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            filter.Single(b);
            ++i;
            continue;
        }
        if ((b & 0xF0) != 0xE0) {
            filter.Drop();
            ++i;
            continue;
        }
        if (i + 2 >= n && !last)
            break; // the sequence may go on in the next block
        if (i + 1 >= n || !IsUtf8Continuation(p[i + 1])) {
            filter.Drop();
            ++i;
        } else if (i + 2 >= n || !IsUtf8Continuation(p[i + 2])) {
            filter.Drop(2);
            i += 2;
        } else {
            filter.Unit(static_cast<char16_t>((b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F)));
            i += 3;
        }
    }
    sink = filter;
    return i;
}

} // namespace zobu
