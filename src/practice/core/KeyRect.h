#pragma once
// ZOBU.KPF, the key rectangles of the two keyboard pictures: 8-byte records with no
// header, record n at offset 8 * n, four unsigned 16-bit little-endian values
// Left, Top, Right, Bottom (right and bottom exclusive), in pixels of the picture.
//   records 0..47   keys of the English keyboard picture (key index of CharKeyTable)
//   record 48, 49   its left and right Shift keys
//   records 50..59  unused
//   records 60..84  letter keys A..Y of the root keyboard picture: 60 + (letter - 'A')
#include "platform/core/ReadOnlyFile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zobu {

inline constexpr int kKeyRectSize = 8;
inline constexpr int kLeftShiftKey = 48;
inline constexpr int kRightShiftKey = 49;
inline constexpr int kFirstRootKey = 60;
inline constexpr int kKeyRectCount = 85;  // records a complete file holds

// Shown when a record cannot be read.
inline constexpr std::string_view kTamperedMessage = "错误:你修改了软件内容,请立即停止使用此软件!";

struct KeyRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const KeyRect&) const = default;
};

// Called with kTamperedMessage (UTF-8) once for every record that cannot be read.
using KeyRectFailure = std::function<void(std::string_view message)>;

// Record n, read from the file on every call. A record the file does not hold whole
// reports the failure once and gives (0, 0, 0, 0).
KeyRect ReadKeyRect(const ReadOnlyFile& kpf, int n, const KeyRectFailure& onFailure);

// The file bytes for rects (record n = rects[n]). Throws ZobuError for a value
// outside 0..65535.
std::string EncodeKeyRects(const std::vector<KeyRect>& rects);

} // namespace zobu
