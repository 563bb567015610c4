#pragma once
// Practice statistics: running sums of bytes typed, right and wrong, with the
// rates and the speed recomputed from the sums after every added line.
#include <QString>

#include <cstdint>

namespace zobu {

struct TLxStat {
    std::int32_t Sum = 0; // bytes typed
    std::int32_t Rno = 0; // bytes typed right
    std::int32_t Wno = 0; // bytes typed wrong
    float RLi = 0;        // right rate in percent
    float WLi = 0;        // wrong rate in percent
    float AvgNo = 0;      // right bytes per minute over the whole practice
};

void AddLxStat(int typed, int right, int wrong, std::uint32_t elapsedSecs, TLxStat& stat);

// The Chinese page counts characters: halves the right and wrong counts (toward
// zero) and the speed, and sets the total to their sum; the rates stay.
void BytesToCharacters(TLxStat& stat);

// "mm分ss秒", minutes with at least two digits.
QString TimeText(std::uint32_t secs);

// A rate or speed with at least one integer digit and exactly two decimals,
// rounded half away from zero: "97.50", "0.00".
QString FormatHundredths(float value);

// What the results report shows, ready for its labels.
struct ReportTexts {
    QString time;
    QString sum, rno, wno;
    QString rli, wli, avgNo;
};
ReportTexts MakeReportTexts(const TLxStat& stat, std::uint32_t elapsedSecs);

} // namespace zobu
