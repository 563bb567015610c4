#include "practice/forms/PageFigures.h"

#include "app/forms/TMainWForm.h"
#include "platform/core/Cp936.h"
#include "practice/forms/PracticeEdit.h"

#include <vector>

namespace zobu {

std::optional<LiveFigures> PageFigures(const TMainWForm& main, std::span<PracticeEdit* const> edits, bool halveBytes)
{
    if (!main.PracticeOn())
        return std::nullopt;
    std::vector<LineCounts> onScreen;
    for (const PracticeEdit* edit : edits)
        onScreen.push_back(Score(ToCp936(edit->text()), main.TargetLines[static_cast<std::size_t>(edit->Tag())]).counts);
    return CurrentFigures(main.LxStat, onScreen, main.TotalSecs - main.RemainSecs, halveBytes);
}

} // namespace zobu
