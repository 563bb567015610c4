/*
 * Recognises the encoding of a text by its byte-order mark or by checking its bytes as UTF-8.
 * Utf8Lead holds the rules for the first two bytes of a sequence, and Utf8Checker::Feed applies
 * them to a stream that may be cut anywhere. What a cut sequence still needs is carried in the
 * checker's members from one call to the next, so pieces must be fed in file order.
 */
#include "admin/core/TextEncoding.h"

namespace zobu {

QString EncodingName(TEncoding encoding)
{
    switch (encoding) {
    case TEncoding::Utf16Le:
        return QStringLiteral("Unicode 编码格式");
    case TEncoding::Utf16Be:
        return QStringLiteral("Unicode big endian 编码格式");
    case TEncoding::Utf8:
        return QStringLiteral("Unicode(UTF-8) 编码格式");
    case TEncoding::Ansi:
        break;
    }
    return QStringLiteral("系统默认：ANSI 编码格式");
}

TEncodingMark DetectByteOrderMark(std::string_view head)
{
    // A head shorter than a mark does not match it, so an empty file is Ansi from byte 0.
    if (head.starts_with("\xFF\xFE"))
        return {TEncoding::Utf16Le, 2};
    if (head.starts_with("\xFE\xFF"))
        return {TEncoding::Utf16Be, 2};
    if (head.starts_with("\xEF\xBB\xBF"))
        return {TEncoding::Utf8, 3};
    return {TEncoding::Ansi, 0};
}

Utf8LeadInfo Utf8Lead(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    // E0 80 80 would be an overlong zero, so E0 needs at least A0 next; ED A0 80 would be the
    // surrogate U+D800, so ED allows at most 9F.
    if (b >= 0xE0 && b <= 0xEF)
        return {3, static_cast<unsigned char>(b == 0xE0 ? 0xA0 : 0x80), static_cast<unsigned char>(b == 0xED ? 0x9F : 0xBF)};
    if (b >= 0xF0 && b <= 0xF4)
        return {4, static_cast<unsigned char>(b == 0xF0 ? 0x90 : 0x80), static_cast<unsigned char>(b == 0xF4 ? 0x8F : 0xBF)};
    return {0, 0, 0};
}

void Utf8Checker::Feed(const unsigned char* data, std::size_t size)
{
    // Locals rather than members in the loop: stores through data could alias the members.
    bool valid = valid_, nonAscii = nonAscii_;
    int pending = pending_;
    unsigned char low = low_, high = high_;
    std::size_t i = 0;
    while (valid && i < size) {
        const unsigned char b = data[i];
        if (pending > 0) { // a sequence begun in an earlier piece
            // The narrowed range holds for the second byte only, so it is widened to 80-BF after
            // each byte. With E0 ending one piece, the next must begin with A0-BF, and the byte
            // after that may be 80-BF.
            valid = b >= low && b <= high;
            --pending;
            low = 0x80;
            high = 0xBF;
            ++i;
            continue;
        }
        if (b < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        // The common case of Chinese text: a three-byte sequence with no special first byte.
        if (b >= 0xE1 && b != 0xED && b <= 0xEF && i + 3 <= size) {
            // E0 and ED were kept out of this branch because the mask accepts all of 80-BF. Both
            // bytes lie inside the piece, so both can be read without a short circuit.
            valid = ((data[i + 1] & 0xC0) == 0x80) & ((data[i + 2] & 0xC0) == 0x80);
            i += 3;
            continue;
        }
        const Utf8LeadInfo lead = Utf8Lead(b);
        if (lead.length == 0) {
            valid = false;
        } else if (i + lead.length <= size) { // the whole sequence is here
            valid = data[i + 1] >= lead.low && data[i + 1] <= lead.high;
            for (int k = 2; k < lead.length; ++k)
                valid = valid && (data[i + k] & 0xC0) == 0x80;
            i += lead.length;
        } else {
            // Only the lead is consumed here; continuation bytes left in this piece go through the
            // pending branch above.
            pending = lead.length - 1;
            low = lead.low;
            high = lead.high;
            ++i;
        }
    }
    valid_ = valid;
    nonAscii_ = nonAscii;
    pending_ = pending;
    low_ = low;
    high_ = high;
}

} // namespace zobu
