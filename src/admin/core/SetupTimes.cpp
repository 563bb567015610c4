/*
 * Turns stored seconds into minutes for display: 359 shows 5, 0 shows 1 and 9000 shows 120.
 */
#include "admin/core/SetupTimes.h"

#include <algorithm>

namespace zobu {

int MinutesShown(int32_t seconds)
{
    return std::clamp(static_cast<int>(seconds / 60), MinSetupMinutes, MaxSetupMinutes);
}

} // namespace zobu
