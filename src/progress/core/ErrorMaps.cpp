/*
 * Prepares the record's error figures for the two maps. FiguresByKey merges characters that share
 * a physical key, RootRows lays the recorded figures over the complete list of roots, and
 * WorstFirst filters and ranks those rows. ErrorColour maps a rate to a hue independently of the
 * others.
 */
#include "progress/core/ErrorMaps.h"

#include "practice/core/KeyboardMap.h"
#include "wubi/core/WubiKeys.h"

#include <algorithm>
#include <cctype>

namespace zobu {

namespace {

// The character a key types without Shift, upper-cased: the name of the key.
char KeyName(int key)
{
    // Index i of the table stands for ASCII character i + 32.
    for (std::size_t i = 0; i < CharKeyTable.size(); ++i)
        if (CharKeyTable[i].key == key && CharKeyTable[i].shift == kNoShift)
            return static_cast<char>(std::toupper(static_cast<int>(i) + 32));
    return '?';
}

} // namespace

QColor ErrorColour(double rate)
{
    const double t = std::clamp(rate / kWorstShownRate, 0.0, 1.0);
    // Hue runs from 1/3 (green) down to 0 (red): a rate of 0.15 gives t = 0.5 and hue 1/6, yellow.
    return QColor::fromHsvF(static_cast<float>((1 - t) / 3), 0.65f, 1.0f);
}

std::map<int, KeyFigure> FiguresByKey(const std::vector<KeyFigure>& figures)
{
    std::map<int, KeyFigure> keys;
    std::map<int, double> totalMs;
    for (const KeyFigure& f : figures) {
        const CharKey k = LookupKey(std::string_view(&f.key, 1));
        if (k.key < 0)
            continue;
        KeyFigure& sum = keys[k.key];
        sum.key = KeyName(k.key);
        sum.typed += f.typed;
        sum.wrong += f.wrong;
        // Total time is summed first because means can't be added: 30 presses at 200 ms and 10 at
        // 400 ms make 10000 / 40 = 250 ms.
        totalMs[k.key] += f.meanMs * f.typed;
    }
    for (auto& [key, sum] : keys)
        sum.meanMs = sum.typed ? totalMs[key] / sum.typed : 0.0;
    return keys;
}

std::vector<RootRow> RootRows(const std::array<int, 25>& rootCounts, const std::vector<RootFigure>& figures)
{
    std::map<std::string, RootFigure> seen;
    for (const RootFigure& f : figures)
        seen[f.rootCode] = f;
    std::vector<RootRow> rows;
    for (int k = 0; k < kWubiKeyCount; ++k) {
        // Keys are numbered in zones of five, both parts counted from 1: k = 7 is zone 2, position
        // 3.
        const int zone = k / 5 + 1;
        const int position = k % 5 + 1;
        const int count = std::clamp(rootCounts[static_cast<std::size_t>(k)], 0, kMaxRootsPerKey);
        for (int n = 1; n <= count; ++n) {
            RootRow row{RootCode(zone, position, n),
                        static_cast<char>(std::toupper(static_cast<unsigned char>(KeyLetter(k)))), n - 1, {}};
            const auto it = seen.find(row.rootCode);
            // A root missing from the record still gets a row, with zero counts, which WorstFirst
            // later drops.
            row.figure = it != seen.end() ? it->second : RootFigure{row.rootCode, 0, 0};
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<RootRow> WorstFirst(const std::vector<RootRow>& rows)
{
    std::vector<RootRow> worst;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(worst),
                 [](const RootRow& r) { return r.figure.Total() > 0; });
    // The stable sort keeps full ties in the order of the incoming rows.
    std::stable_sort(worst.begin(), worst.end(), [](const RootRow& a, const RootRow& b) {
        if (a.figure.ErrorRate() != b.figure.ErrorRate())
            return a.figure.ErrorRate() > b.figure.ErrorRate();
        return a.figure.wrong > b.figure.wrong;
    });
    return worst;
}

} // namespace zobu
