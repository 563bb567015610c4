#pragma once
// A learner's record in a temporary folder and an installation folder with key
// rectangles and a root font of eight roots per key, for the record window.
#include "common/TempDir.h"
#include "progress/core/ProgressRecord.h"

#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <memory>

class QChartView;

namespace zobu::test {

class RecordTest : public testing::Test {
public:
    TempDir install;
    TempDir data;
    std::unique_ptr<ProgressRecord> record;
    std::vector<QString> errors;

    void SetUp() override;
    void TearDown() override;

    // Records one practice of a group started at a time, with its speed and accuracy,
    // what the tally collected and the keys counted for its 100 characters (none: 0).
    void AddPractice(PracticeGroup group, const QDateTime& started, double speed, double accuracy,
                     const PageTally& tally = {}, int keysUsed = 0);
};

// The points a chart shows, per series name.
std::map<QString, int> ChartPoints(const QChartView* view);

} // namespace zobu::test
