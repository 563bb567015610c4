#include "admin/core/TextCensus.h"

#include "admin/core/TextDecoders.h"

namespace zobu {

bool TextCensus::LooksLikeText() const
{
    return zeros_ == 0 && (controls_ + bad_) * 100 <= characters_;
}

void TextCensus::Unit(std::uint32_t codePoint)
{
    ++characters_;
    if (codePoint == 0)
        ++zeros_;
    else if ((codePoint < 0x20 && codePoint != '\t' && codePoint != '\n' && codePoint != '\r')
             || (codePoint >= 0x7F && codePoint <= 0x9F))
        ++controls_;
}

void TextCensus::Bad()
{
    ++characters_;
    ++bad_;
}

// GBK: a lead byte takes a trail byte; 0x80, 0xFF and a lead without trail are bad.
void TextCensus::FeedAnsi(unsigned char b)
{
    if (pending_ > 0) {
        pending_ = 0;
        if (IsGbkTrailByte(b)) {
            ++characters_;
            return;
        }
        Bad(); // the lead; b stands on its own
    }
    if (b < 0x80)
        Unit(b);
    else if (IsLeadByte(b))
        pending_ = 1;
    else
        Bad();
}

// UTF-8, well-formed only: a sequence cut short counts once, and the byte that cut it
// is read again on its own.
void TextCensus::FeedUtf8(unsigned char b)
{
    if (pending_ > 0) {
        if (b >= low_ && b <= high_) {
            partial_ = partial_ << 6 | (b & 0x3Fu);
            low_ = 0x80;
            high_ = 0xBF;
            if (--pending_ == 0)
                Unit(partial_);
            return;
        }
        pending_ = 0;
        Bad();
    }
    if (b < 0x80) {
        Unit(b);
        return;
    }
    const Utf8LeadInfo lead = Utf8Lead(b);
    if (lead.length == 0) {
        Bad();
        return;
    }
    pending_ = lead.length - 1;
    partial_ = b & (0x7Fu >> lead.length);
    low_ = lead.low;
    high_ = lead.high;
}

// UTF-16: a surrogate must come in a pair, high then low.
void TextCensus::FeedUtf16(unsigned char b)
{
    if (pending_ == 0) {
        partial_ = b;
        pending_ = 1;
        return;
    }
    pending_ = 0;
    const std::uint32_t unit = encoding_ == TEncoding::Utf16Le ? (partial_ | b << 8) : (partial_ << 8 | b);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        if (low) {
            ++characters_;
            return;
        }
        Bad();
    }
    if (high)
        highSurrogate_ = unit;
    else if (low)
        Bad();
    else
        Unit(unit);
}

void TextCensus::Feed(const unsigned char* data, std::size_t size)
{
    switch (encoding_) {
    case TEncoding::Ansi:
        for (std::size_t i = 0; i < size; ++i)
            FeedAnsi(data[i]);
        break;
    case TEncoding::Utf8:
        for (std::size_t i = 0; i < size; ++i)
            FeedUtf8(data[i]);
        break;
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be:
        for (std::size_t i = 0; i < size; ++i)
            FeedUtf16(data[i]);
        break;
    }
}

void TextCensus::Finish()
{
    if (pending_ > 0)
        Bad();
    if (highSurrogate_ != 0)
        Bad();
    pending_ = 0;
    highSurrogate_ = 0;
}

} // namespace zobu
