#pragma once
// The encodings a replacement practice text may come in, and how they are recognised.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zobu {

enum class TEncoding { Ansi, Utf16Le, Utf16Be, Utf8 };

// The name the conversion report shows, e.g. "Unicode(UTF-8) 编码格式".
QString EncodingName(TEncoding encoding);

struct TEncodingMark {
    TEncoding Encoding;
    std::size_t Start; // bytes of the byte-order mark; reading starts after them
};

// The byte-order mark at the start of a file: FF FE, FE FF or EF BB BF. Anything else is
// Ansi from byte 0 (a caller may still find the text to be UTF-8 with Utf8Checker).
TEncodingMark DetectByteOrderMark(std::string_view head);

// The length of the UTF-8 sequence a byte starts (0: it starts none) and the allowed range
// of the sequence's second byte, which rules out overlong forms, surrogates and code points
// above U+10FFFF.
struct Utf8LeadInfo {
    int length;
    unsigned char low, high;
};
Utf8LeadInfo Utf8Lead(unsigned char b);

// Checks a byte stream, fed in pieces, for well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut off at the end) and notes whether it
// holds any byte above 0x7F.
class Utf8Checker {
public:
    void Feed(const unsigned char* data, std::size_t size);
    // True when everything fed so far is complete, well-formed UTF-8 with a non-ASCII byte.
    bool IsUtf8Text() const { return valid_ && pending_ == 0 && nonAscii_; }
    // False once the stream cannot be UTF-8; feeding more is then pointless.
    bool StillValid() const { return valid_; }

private:
    bool valid_ = true;
    bool nonAscii_ = false;
    int pending_ = 0;           // continuation bytes still expected
    unsigned char low_ = 0x80;  // allowed range of the next continuation byte
    unsigned char high_ = 0xBF;
};

} // namespace zobu
