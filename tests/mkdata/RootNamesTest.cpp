// The program's root names agree with the root chart the data set is made from.
#include "RootChart.h"
#include "Utf8.h"
#include "wubi/core/RootNames.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zobu;

TEST(RootNames, EveryRootOfTheChartHasItsNameAndNoKeyMore)
{
    const mkdata::RootChart chart = mkdata::ReadRootChart(std::string(ZOBU_SOURCE_DIR) + "/data/wubi/roots.tsv");
    for (const mkdata::Root& r : chart.roots) {
        const std::string name = mkdata::EncodeUtf8(r.name);
        SCOPED_TRACE(std::string(1, r.key) + std::to_string(r.number) + " " + name);
        // Characters beyond the common fonts go by a description; the others by themselves.
        const bool common = std::none_of(r.name.begin(), r.name.end(),
                                         [](char32_t c) { return c > 0xFFFF || (c >= 0x31C0 && c <= 0x31EF); });
        if (common)
            EXPECT_EQ(RootName(r.Zone(), r.Position(), r.number), name);
        else
            EXPECT_FALSE(RootName(r.Zone(), r.Position(), r.number).empty());
    }
    for (int key = 0; key < kWubiKeyCount; ++key)
        EXPECT_TRUE(RootName(key / 5 + 1, key % 5 + 1, chart.CountOnKey(key) + 1).empty()) << key;
    EXPECT_EQ(RootNameOfCode("1304"), "羊底");
    EXPECT_EQ(RootNameOfCode("5300"), "识别码（折，杂合型）");
    for (const char* none : {"1400", "6101", "1113", "13a4", "130"})
        EXPECT_EQ(RootNameOfCode(none), "") << none;
}
