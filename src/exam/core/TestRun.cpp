/*
 * Counts a test down by seconds and sums its line figures as bytes until Finish converts them
 * once.
 */
#include "exam/core/TestRun.h"

#include "exam/core/TestRules.h"

namespace zobu {

TestRun::TestRun(std::int32_t storedSecs) : total_(TestSeconds(storedSecs)), remain_(total_) {}

bool TestRun::Tick()
{
    if (remain_ == 0)
        return false;
    --remain_;
    return remain_ == 0 && !finished_;
}

void TestRun::AddPage(const std::vector<LineCounts>& lines)
{
    for (const LineCounts& c : lines)
        AddLxStat(c.typed, c.right, c.wrong, Elapsed(), running_);
}

bool TestRun::Finish(const std::vector<LineCounts>& lastPage)
{
    if (finished_)
        return false;
    finished_ = true;
    // The last page must join the sums before they are converted, because AddPage adds bytes;
    // afterwards the sums become the result and are cleared.
    AddPage(lastPage);
    BytesToCharacters(running_);
    result_ = running_;
    running_ = TLxStat{};
    return true;
}

} // namespace zobu
