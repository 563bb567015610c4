/*
 * Works out speed and accuracy from the counted sums plus the lines on screen, and key rates from
 * a key count, then sets them as text. CurrentFigures leaves keys empty, so the text gains its key
 * lines once a KeyRates is put there.
 */
#include "progress/core/LiveFigures.h"

namespace zobu {

LiveFigures CurrentFigures(const TLxStat& counted, std::span<const LineCounts> onScreen,
                           std::uint32_t elapsedSecs, bool halveBytes)
{
    double typed = counted.Sum;
    double right = counted.Rno;
    for (const LineCounts& line : onScreen) {
        typed += line.typed;
        right += line.right;
    }
    // The report's rule, so the last figure shown is the report's: no time yet counts
    // as one minute.
    const double minutes = elapsedSecs == 0 ? 1.0 : elapsedSecs / 60.0;
    // The halving is for speed alone; in the accuracy the factor would cancel. With 120 right of
    // 125 typed bytes in 60 seconds this gives 60.0 a minute and 96%.
    const double characters = halveBytes ? right / 2 : right;
    return {characters / minutes, typed > 0 ? right / typed * 100 : 0.0, std::nullopt};
}

KeyRates KeyRatesOf(int keys, bool counted, int characters, std::uint32_t elapsedSecs)
{
    KeyRates rates;
    rates.counted = counted;
    rates.perSecond = double(keys) / (elapsedSecs == 0 ? 1 : elapsedSecs);
    rates.perCharacter = characters > 0 ? double(keys) / characters : 0.0;
    return rates;
}

QString LiveFiguresText(const LiveFigures& figures)
{
    QString text = QString::fromUtf8("速度 %1/分\n正确 %2%")
                       .arg(figures.speed, 0, 'f', 1)
                       .arg(figures.accuracy, 0, 'f', 1);
    if (!figures.keys)
        return text;
    if (!figures.keys->counted)
        return text + QString::fromUtf8("\n击键：无法统计");
    return text + QString::fromUtf8("\n击键 %1/秒\n码长 %2")
                      .arg(figures.keys->perSecond, 0, 'f', 2)
                      .arg(figures.keys->perCharacter, 0, 'f', 2);
}

} // namespace zobu
