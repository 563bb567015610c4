/*
 * Builds the report's text lines from the key counts and the final figures. The speed line always
 * comes first; what follows depends on whether keys were counted, and both early returns leave out
 * parts that have nothing to show.
 */
#include "progress/core/KeyReport.h"

#include "platform/core/Cp936.h"
#include "progress/core/LiveFigures.h"

namespace zobu {
namespace {

QString Hundredths(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QStringList KeyReportLines(const PracticeKeys& keys, const TLxStat& stat, std::uint32_t elapsedSecs)
{
    const KeyRates rates = KeyRatesOf(keys.Keys(), keys.Counted(), stat.Sum, elapsedSecs);
    const QString keyRate = rates.counted ? QString::fromUtf8("击键 %1 键/秒").arg(Hundredths(rates.perSecond))
                                          : QString::fromUtf8("击键：无法统计");
    QStringList lines;
    // The two-argument arg fills %1 and %2 in one pass; each later arg then takes the lowest
    // marker left, so the order of the calls matters.
    lines << QString::fromUtf8("速度 %1 字/分　%2　回改 %3　错字 %4")
                 .arg(FormatHundredths(stat.AvgNo), keyRate)
                 .arg(keys.Corrections())
                 .arg(stat.Wno);
    // A dash stands in when no fewest count exists or nothing was typed, which also avoids
    // dividing by zero.
    const QString fewest = keys.HasFewest() && stat.Sum > 0
                               ? Hundredths(double(keys.Fewest()) / stat.Sum)
                               : QString::fromUtf8("—");
    if (!rates.counted) {
        lines << QString::fromUtf8("码长：无法统计（输入法未显示编码过程）　理论码长 %1").arg(fewest);
        return lines;
    }
    lines << QString::fromUtf8("码长 %1　理论码长 %2").arg(Hundredths(rates.perCharacter), fewest);
    const std::vector<ItemKeys> longer = keys.Longer();
    if (longer.empty()) {
        lines << QString::fromUtf8("可用更短编码的字词：无");
        return lines;
    }
    QStringList items;
    for (std::size_t i = 0; i < longer.size() && i < static_cast<std::size_t>(kLongerItemsShown); ++i)
        items << FromCp936(longer[i].text) + ' ' + QString::fromStdString(longer[i].codes);
    QString list = QString::fromUtf8("可用更短编码的字词：") + items.join(QString::fromUtf8("　"));
    // The number is the size of the whole list, not of the remainder: with 15 items, 12 are listed
    // and the count reads 15.
    if (longer.size() > static_cast<std::size_t>(kLongerItemsShown))
        list += QString::fromUtf8("　等 %1 个").arg(longer.size());
    lines << list;
    return lines;
}

} // namespace zobu
