#pragma once
// Little- and big-endian integers appended to a byte string, for the binary
// formats the builder writes (BMP, WAV, MIDI, key positions).
#include <cstdint>
#include <string>

namespace zobu::mkdata {

inline void PutLe16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

inline void PutLe32(std::string& out, uint32_t v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

inline void PutBe16(std::string& out, uint32_t v)
{
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

inline void PutBe32(std::string& out, uint32_t v)
{
    PutBe16(out, v >> 16);
    PutBe16(out, v & 0xFFFF);
}

} // namespace zobu::mkdata
