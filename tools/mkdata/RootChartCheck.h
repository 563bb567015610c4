#pragma once
// Checks the root chart against the code table: a key-name character is coded with its key
// four times, a basic stroke with its stroke twice and ll, a single-root character with its
// key followed by stroke letters (first, second and last stroke; two for a two-stroke root).
#include "RootChart.h"
#include "StrokeDict.h"
#include "WubiDict.h"

#include <string>
#include <vector>

namespace zobu::mkdata {

struct RootChartCheck {
    int checked = 0;
    int notInTable = 0;                  // characters of the chart the table does not code
    std::vector<std::string> failures;   // one line each: root, table code, expected shape
    std::vector<std::string> orderNotes; // stroke letters that follow Wubi's order, not the stroke table's
};

RootChartCheck CheckRootChart(const RootChart& chart, const WubiDict& dict, const StrokeDict& strokes);

} // namespace zobu::mkdata
