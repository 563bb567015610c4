#pragma once
// The tables of the short root drills: the five stroke zones, the five basic strokes
// with their codes, and the 25 key-name roots with theirs. Texts are UTF-8.
#include <array>
#include <string_view>

namespace zobu {

inline constexpr int kZoneCount = 5;
inline constexpr int kRowItems = 5;

// Index = zone - 1.
extern const std::array<std::string_view, kZoneCount> ZoneNames;

struct StrokeEntry {
    std::string_view stroke;   // the stroke itself
    std::string_view code;     // four upper-case letters
    std::string_view caption;  // "1.横" ...
};
extern const std::array<StrokeEntry, kRowItems> StrokeTable;

struct KeyNameEntry {
    std::string_view name;  // the key-name root
    std::string_view code;  // the key letter four times, upper case
};
// In WubiKeys order: entry 5 * (zone - 1) + i is key i of the zone.
extern const std::array<KeyNameEntry, 25> KeyNameTable;

// The zone after zone (0..4), the first one after the last.
inline int NextZone(int zone) { return (zone + 1) % kZoneCount; }

} // namespace zobu
