/*
 * Shows seconds as TimeText formats them; with null labels it does nothing.
 */
#include "practice/forms/ShowTimeText.h"

#include "platform/forms/ShadowLabel.h"
#include "practice/core/LxStat.h"

namespace zobu {

void ShowTimeText(std::uint32_t secs, ShadowLabel* labels)
{
    if (labels)
        labels->setText(TimeText(secs));
}

} // namespace zobu
