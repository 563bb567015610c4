#pragma once
// UTF-8 <-> code points, and code points <-> double-byte code page 936 characters.
#include <string>
#include <string_view>

namespace zobu::mkdata {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);

// The two code page 936 bytes of c, or "" when the code page has no double-byte
// character for it (ASCII included).
std::string GbkChar(char32_t c);
// The code page 936 bytes of text when every character is double-byte, else "".
std::string GbkText(std::u32string_view text);

} // namespace zobu::mkdata
