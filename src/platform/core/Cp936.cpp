/*
 * Converts text between UTF-16, UTF-8 and code page 936 by table look-up. The first use asks iconv
 * for the bytes of the UTF-16 units one by one and fills both directions from the answers; later
 * calls share the result through Get. UTF-16 is the hub: Utf8ToCp936 goes through QString, and
 * Cp936ToUtf8 decodes to UTF-16 before it writes UTF-8. Cp936Length follows the same pair and
 * width rules as Utf16ToCp936, so the two loops must change together.
 */
#include "platform/core/Cp936.h"

#include <atomic>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <stdexcept>

namespace zobu {
namespace {

// encode[u]: the bytes of UTF-16 unit u (0 = not representable; otherwise the
// low byte is the first byte and, for a double-byte character, the high byte the second).
// decode[(lead - 0x81) * 256 + trail]: the UTF-16 unit of a double-byte pair (0 = undefined).
// decodeSingle[b]: the unit of a single byte (0 = undefined, except for b == 0).
struct Tables {
    std::array<uint16_t, 65536> encode{};
    // 126 lead bytes, 0x81 to 0xFE, with 256 slots each: the highest index is 125 * 256 + 255, the
    // last element.
    std::array<char16_t, 126 * 256> decode{};
    std::array<char16_t, 256> decodeSingle{};
};

// Decoding is the inverse of what iconv encodes, so a byte pair that no unit encodes to stays
// undefined.
Tables BuildTables()
{
    Tables t;
    iconv_t cd = iconv_open("CP936", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert to CP936");
    for (uint32_t u = 1; u < 0x10000; ++u) {
        // Half a surrogate pair is no character; its entry stays 0 and is written as "?".
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        char out[8];
        char* inp = in;
        char* outp = out;
        size_t inLeft = 2, outLeft = sizeof out;
        // Puts the converter back in its initial state, so that a unit that failed cannot affect
        // the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
            continue;
        const size_t n = sizeof out - outLeft;
        const auto b0 = static_cast<unsigned char>(out[0]);
        if (n == 1) {
            t.encode[u] = b0;
            // Units are tried in ascending order, so the lowest one wins when several encode to
            // the same bytes.
            if (t.decodeSingle[b0] == 0)
                t.decodeSingle[b0] = static_cast<char16_t>(u);
        } else if (n == 2 && IsLeadByte(b0)) {
            const auto b1 = static_cast<unsigned char>(out[1]);
            // U+4E2D encodes to D6 D0: the entry is 0xD0D6, and the decode slot is 0x55 * 256 +
            // 0xD0.
            t.encode[u] = static_cast<uint16_t>(b0 | (b1 << 8));
            char16_t& slot = t.decode[(b0 - 0x81) * 256 + b1];
            if (slot == 0)
                slot = static_cast<char16_t>(u);
        }
    }
    iconv_close(cd);
    return t;
}

const Tables& Get()
{
    // Initialisation of a local static is thread-safe and runs once; if BuildTables throws, the
    // next call tries again.
    static const std::unique_ptr<Tables> tables = std::make_unique<Tables>(BuildTables());
    return *tables;
}

void AppendUnit(std::string& out, char16_t unit, const Tables& t)
{
    // Entry 0 also means "not representable", so NUL must be handled before the look-up or it
    // would become "?".
    if (unit == 0) {
        out.push_back('\0');
        return;
    }
    const uint16_t e = t.encode[unit];
    if (e == 0) {
        out.push_back('?');
    } else {
        out.push_back(static_cast<char>(e & 0xFF));
        if (e > 0xFF)
            out.push_back(static_cast<char>(e >> 8));
    }
}

// Three bytes are enough because callers pass single UTF-16 units: U+4E2D gives E4 B8 AD.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

const std::uint16_t* Cp936UnitTable()
{
    return Get().encode.data();
}

std::string Utf16UnitToCp936(char16_t unit)
{
    std::string out;
    AppendUnit(out, unit, Get());
    return out;
}

std::string Utf16ToCp936(std::u16string_view text)
{
    const Tables& t = Get();
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A surrogate pair is one character the code page lacks: one "?".
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        // For a pair, u is still the high surrogate, whose entry is 0, so one "?" is written.
        AppendUnit(out, u, t);
    }
    return out;
}

std::u16string Cp936ToUtf16(std::string_view bytes)
{
    const Tables& t = Get();
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
        } else if (IsLeadByte(b) && i + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            const char16_t u = t.decode[(b - 0x81) * 256 + trail];
            if (u != 0) {
                out.push_back(u);
                ++i;
            } else {
                // Only the lead byte is consumed; the trail is decoded by itself next, so 81 20
                // gives U+FFFD and a space.
                out.push_back(u'\uFFFD');
            }
        } else {
            // Reached by 0x80, 0xFF and a lead byte that ends the text.
            const char16_t u = t.decodeSingle[b];
            out.push_back(u != 0 ? u : u'\uFFFD');
        }
    }
    return out;
}

std::string Utf8ToCp936(std::string_view utf8)
{
    return ToCp936(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Cp936ToUtf8(std::string_view bytes)
{
    const std::u16string u16 = Cp936ToUtf16(bytes);
    std::string out;
    out.reserve(u16.size() * 3);
    for (char16_t u : u16)
        AppendUtf8(out, u);
    return out;
}

namespace {
std::atomic<std::uint64_t> g_encodings{0};
} // namespace

std::uint64_t Cp936Encodings()
{
    // Relaxed order is enough for a counter that guards no other data.
    return g_encodings.load(std::memory_order_relaxed);
}

std::size_t Cp936Length(const QString& text)
{
    const Tables& t = Get();
    std::size_t bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1].unicode() >= 0xDC00 && text[i + 1].unicode() <= 0xDFFF)
            ++i; // one "?" for the pair, as Utf16ToCp936 writes it
        bytes += u != 0 && t.encode[u] > 0xFF ? 2 : 1;
    }
    return bytes;
}

std::string ToCp936(const QString& text)
{
    // Utf8ToCp936 is counted too, as it ends here; direct calls of Utf16ToCp936 are not.
    g_encodings.fetch_add(1, std::memory_order_relaxed);
    return Utf16ToCp936(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<size_t>(text.size())));
}

QString FromCp936(std::string_view bytes)
{
    const std::u16string u16 = Cp936ToUtf16(bytes);
    return QString(reinterpret_cast<const QChar*>(u16.data()), static_cast<qsizetype>(u16.size()));
}

} // namespace zobu
