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
    if (head.starts_with("\xFF\xFE"))
        return {TEncoding::Utf16Le, 2};
    if (head.starts_with("\xFE\xFF"))
        return {TEncoding::Utf16Be, 2};
    if (head.starts_with("\xEF\xBB\xBF"))
        return {TEncoding::Utf8, 3};
    return {TEncoding::Ansi, 0};
}

void Utf8Checker::Feed(const unsigned char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size && valid_; ++i) {
        const unsigned char b = data[i];
        if (pending_ > 0) {
            if (b < low_ || b > high_) {
                valid_ = false;
                break;
            }
            --pending_;
            low_ = 0x80;
            high_ = 0xBF;
            continue;
        }
        if (b < 0x80)
            continue;
        nonAscii_ = true;
        // The first continuation byte's range rules out overlong forms, surrogates and
        // code points above U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            pending_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            pending_ = 2;
            low_ = b == 0xE0 ? 0xA0 : 0x80;
            high_ = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            pending_ = 3;
            low_ = b == 0xF0 ? 0x90 : 0x80;
            high_ = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            valid_ = false;
        }
    }
}

} // namespace zobu
