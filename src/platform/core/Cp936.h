#pragma once
// Code page 936 (GBK) codec. Tables are built once from glibc iconv and shared.
// Characters code page 936 lacks become "?".
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace zobu {

// One UTF-16 code unit to its code page 936 bytes: one byte for ASCII, two for a
// double-byte character, "?" for a unit the code page lacks (lone surrogates too).
std::string Utf16UnitToCp936(char16_t unit);

// The table behind Utf16UnitToCp936, for converters that run over large texts: entry u
// holds the bytes of unit u, the first byte in the low 8 bits and the second byte of a
// double-byte character in the high 8 bits; 0 when the code page lacks u (and for u = 0).
const std::uint16_t* Cp936UnitTable();

// Whole texts. Decoding keeps every byte it can: a lead byte without a valid trail
// byte, or a pair the code page leaves undefined, becomes U+FFFD.
std::string Utf16ToCp936(std::u16string_view text);
std::u16string Cp936ToUtf16(std::string_view bytes);
std::string Utf8ToCp936(std::string_view utf8);
std::string Cp936ToUtf8(std::string_view bytes);

// Qt forms keep QString; scoring works on bytes.
std::string ToCp936(const QString& text);
QString FromCp936(std::string_view bytes);

// The length of ToCp936(text) in bytes, measured without building it.
std::size_t Cp936Length(const QString& text);
// How many texts ToCp936 has encoded in this process: the practice pages convert a
// line once per change, and their tests hold them to it with this count.
std::uint64_t Cp936Encodings();

inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

} // namespace zobu
