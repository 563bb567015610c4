// The code page 936 codec on any bytes and any UTF-16: decoding then encoding gives
// back the same text, and the UTF-8 forms agree with the UTF-16 ones.
#include "FuzzSupport.h"

#include "platform/core/Cp936.h"

#include <QString>

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);

    // Bytes: what decodes can be encoded and decodes to the same text again.
    const std::u16string text = Cp936ToUtf16(bytes);
    const std::string encoded = Utf16ToCp936(text);
    if (text.find(u'\uFFFD') == std::u16string::npos)
        FUZZ_CHECK(Cp936ToUtf16(encoded) == text);
    FUZZ_CHECK(Cp936ToUtf8(bytes) == QString::fromStdU16String(text).toStdString());
    FUZZ_CHECK(FromCp936(bytes) == QString::fromStdU16String(text));

    // UTF-16: every unit becomes its own bytes, or "?" when the code page lacks it; a
    // surrogate pair is one character the code page lacks, one "?".
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    std::string perUnit;
    std::size_t decodedUnits = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00
                          && units[i + 1] <= 0xDFFF;
        const std::string piece = pair ? "?" : Utf16UnitToCp936(units[i]);
        const std::u16string decoded = Cp936ToUtf16(piece);
        FUZZ_CHECK(piece == "?" || units[i] == 0 || decoded == std::u16string(1, units[i]));
        perUnit += piece;
        decodedUnits += decoded.size();
        i += pair ? 1 : 0;
    }
    FUZZ_CHECK(Utf16ToCp936(units) == perUnit);
    // The pieces do not run into each other when read back.
    FUZZ_CHECK(Cp936ToUtf16(perUnit).size() == decodedUnits);
    return 0;
}
