#pragma once
// The clock and the statistics of one test: the countdown from the set time, the
// counts of every finished page, and the result, turned from bytes into characters
// when the test ends.
#include "practice/core/LxStat.h"
#include "practice/core/Score.h"

#include <cstdint>
#include <vector>

namespace zobu {

class TestRun {
public:
    // A stored time of 0 or less runs one minute (TestSeconds).
    explicit TestRun(std::int32_t storedSecs);

    std::uint32_t Total() const { return total_; }
    std::uint32_t Remain() const { return remain_; }
    std::uint32_t Elapsed() const { return total_ - remain_; }
    bool Finished() const { return finished_; }

    // One second has passed. True when this tick used up the time of a running test.
    bool Tick();
    // The time is up whatever the ticks said: nothing remains.
    void RunOut() { remain_ = 0; }

    // Adds the lines of a finished page at the elapsed time.
    void AddPage(const std::vector<LineCounts>& lines);
    // Ends the test: adds the lines on screen, turns bytes into characters, fixes the
    // result and clears the running sums. Only the first end counts; false after it.
    bool Finish(const std::vector<LineCounts>& lastPage);

    const TLxStat& Running() const { return running_; }
    const TLxStat& Result() const { return result_; }

private:
    std::uint32_t total_;
    std::uint32_t remain_;
    bool finished_ = false;
    TLxStat running_;
    TLxStat result_;
};

} // namespace zobu
