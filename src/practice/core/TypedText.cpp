/*
 * Measures and cuts Qt's UTF-16 text by its size in code page 936 bytes, stepping by whole
 * characters so that a surrogate pair stays together.
 */
#include "practice/core/TypedText.h"

#include "platform/core/Cp936.h"

namespace zobu {
namespace {

// Code units of the character that starts at i.
qsizetype CharUnits(const QString& text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

std::size_t ByteLength(const QString& text)
{
    return Cp936Length(text);
}

std::pair<QString, QString> SplitAtBytes(const QString& text, std::size_t n)
{
    std::size_t bytes = 0;
    qsizetype i = 0;
    // With two double-byte characters and n = 3, bytes goes 0, 2, 4 and both land in the first
    // part. n = 0 leaves that part empty.
    while (i < text.size() && bytes < n) {
        const qsizetype units = CharUnits(text, i);
        bytes += Cp936Length(text.mid(i, units));
        i += units;
    }
    return {text.left(i), text.mid(i)};
}

QString DropLastChar(const QString& text)
{
    if (text.isEmpty())
        return text;
    const qsizetype last = text.size() - 1;
    const bool pair = last > 0 && text[last].isLowSurrogate() && text[last - 1].isHighSurrogate();
    return text.left(last - (pair ? 1 : 0));
}

} // namespace zobu
