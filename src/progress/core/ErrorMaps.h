#pragma once
// What the key map and the root map show: the figures of the record gathered per key
// of the keyboard pictures and per root of the glyph font, and the colour of an
// error rate.
#include "progress/core/ProgressRecord.h"

#include <QColor>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace zobu {

// Green for no errors through yellow to red from kWorstShownRate on.
inline constexpr double kWorstShownRate = 0.3;
QColor ErrorColour(double rate);

// The figures of the characters typed on each key of the English keyboard picture
// (its key rectangle record, 0..47), e.g. 'a' and 'A' together; mean times are
// weighted by the times typed. Characters without a key are left out.
std::map<int, KeyFigure> FiguresByKey(const std::vector<KeyFigure>& figures);

// One root of the glyph font with its figures; never seen when Total() is 0.
struct RootRow {
    std::string rootCode;
    char letter = 0; // upper-case key letter
    int slot = 0;    // 0..11 on its key
    RootFigure figure;
};

// Every root of the font in key order (rootCounts per KeyIndex, as the font's key
// table gives them), with the record's figures. Figures of codes that name no root
// of the font (identification marks) are left out.
std::vector<RootRow> RootRows(const std::array<int, 25>& rootCounts, const std::vector<RootFigure>& figures);

// The roots seen, worst first: higher error rate, then more wrong answers, then key order.
std::vector<RootRow> WorstFirst(const std::vector<RootRow>& rows);

} // namespace zobu
