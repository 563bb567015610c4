#pragma once
// Kills a writer at random moments: a child process calls write(0), write(1), ... in a
// loop and gets SIGKILL after a random delay; after each kill check() looks at what the
// writer left behind.
#include <chrono>
#include <functional>

namespace zobu::test {

struct KillPlan {
    int rounds = 60;
    std::chrono::microseconds maxDelay{20000};
    unsigned seed = 1;
};

// Returns the number of rounds in which the child had completed at least one write
// (a test that never caught the writer mid-loop proves nothing). Fails the test when the
// child stops on its own.
int KillWhileWriting(const std::function<void(unsigned)>& write, const std::function<void()>& check,
                     const KillPlan& plan = {});

} // namespace zobu::test
