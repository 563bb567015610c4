#pragma once
// The practice and test times as the settings panel edits them: whole minutes from 1 to 120.
#include <cstdint>

namespace zobu {

inline constexpr int MinSetupMinutes = 1;
inline constexpr int MaxSetupMinutes = 120;

// The minutes shown for a stored time in seconds: the whole minutes, kept within the range.
int MinutesShown(int32_t seconds);
// The seconds stored for a position.
inline int32_t SecondsStored(int minutes) { return minutes * 60; }

} // namespace zobu
