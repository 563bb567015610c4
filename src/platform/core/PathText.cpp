#include "platform/core/PathText.h"

#include "platform/core/Cp936.h"

#include <QString>

#include <iconv.h>

namespace zobu {
namespace {

bool IsFourByteDigit(unsigned char c) { return c >= 0x30 && c <= 0x39; }

// A four-byte form starts at i: lead, digit, lead, digit. Code page 936 has no pair whose
// second byte is a digit, so the form cannot be mistaken for two characters.
bool FourByteFormAt(std::string_view bytes, std::size_t i)
{
    if (i + 3 >= bytes.size())
        return false;
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    return IsLeadByte(b(0)) && IsFourByteDigit(b(1)) && IsLeadByte(b(2)) && IsFourByteDigit(b(3));
}

// Bytes of the character at i: four for a four-byte form, two for a pair, else one.
std::size_t CharLength(std::string_view bytes, std::size_t i)
{
    if (FourByteFormAt(bytes, i))
        return 4;
    return IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
}

// One conversion through iconv between GB18030 and UTF-8; empty when it fails.
std::string Convert(const char* to, const char* from, std::string_view in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out(in.size() * 4 + 4, '\0');
    char* inp = const_cast<char*>(in.data());
    char* outp = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    if (!ok)
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::string PathToCp936(const std::filesystem::path& path)
{
    const std::string utf8 = path.string();
    return TextToCp936(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string TextToCp936(const QString& text)
{
    const std::uint16_t* table = Cp936UnitTable();
    std::string out;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t cp = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        const qsizetype units = cp > 0xFFFF ? 2 : 1;
        if (cp == 0 || (cp <= 0xFFFF && table[cp] != 0)) {
            out += Utf16UnitToCp936(static_cast<char16_t>(cp));
        } else {
            const std::string four = Convert("GB18030", "UTF-8", text.mid(i, units).toStdString());
            out += four.size() == 4 ? four : std::string("?");
        }
        i += units;
    }
    return out;
}

std::filesystem::path Cp936ToPath(std::string_view bytes)
{
    std::string utf8;
    std::size_t start = 0; // first byte of the plain run not yet decoded
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = CharLength(bytes, i);
        if (n == 4) {
            utf8 += Cp936ToUtf8(bytes.substr(start, i - start));
            const std::string ch = Convert("UTF-8", "GB18030", bytes.substr(i, 4));
            utf8 += ch.empty() ? std::string("\xEF\xBF\xBD") : ch;
            start = i + 4;
        }
        i += n;
    }
    utf8 += Cp936ToUtf8(bytes.substr(start));
    return std::filesystem::path(utf8);
}

bool HasFourByteForm(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += CharLength(bytes, i))
        if (CharLength(bytes, i) == 4)
            return true;
    return false;
}

} // namespace zobu
