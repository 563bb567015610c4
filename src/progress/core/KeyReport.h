#pragma once
// The key figures of a Chinese practice or test as its report shows them: speed, 击键,
// 回改 and 错字, 码长 against 理论码长, and the characters and words typed with more
// keys than needed, each with its shorter code.
#include "practice/core/LxStat.h"
#include "practice/core/PracticeKeys.h"

#include <QStringList>

#include <cstdint>

namespace zobu {

// The most items the report lists; the rest are summed up as a count.
inline constexpr int kLongerItemsShown = 12;

// stat: the final figures in characters; elapsedSecs: the time used.
QStringList KeyReportLines(const PracticeKeys& keys, const TLxStat& stat, std::uint32_t elapsedSecs);

} // namespace zobu
