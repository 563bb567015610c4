/*
 * Forks a child that writes in an endless loop, kills it after a random delay and checks the
 * remains, round after round. A counter in shared memory survives the kill and tells the parent
 * whether a write had finished.
 */
#include "common/KillWhileWriting.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <thread>

namespace zobu::test {

int KillWhileWriting(const std::function<void(unsigned)>& write, const std::function<void()>& check,
                     const KillPlan& plan)
{
    // The child counts its finished writes where the parent can see them.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<unsigned>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        ADD_FAILURE() << "mmap failed";
        return 0;
    }
    auto* done = new (shared) std::atomic<unsigned>(0);
    // The seed fixes the sequence of delays, not how far the child gets in them.
    std::mt19937 rng(plan.seed);
    std::uniform_int_distribution<long long> delay(0, plan.maxDelay.count());
    int caught = 0;
    for (int round = 0; round < plan.rounds; ++round) {
        done->store(0);
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            break;
        }
        if (pid == 0) {
            // An exception from write() must not unwind into the parent's test code; _exit() also
            // skips the exit handlers inherited from it.
            try {
                for (unsigned i = 0;; ++i) {
                    write(i);
                    done->fetch_add(1);
                }
            } catch (...) {
            }
            ::_exit(3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // True after _exit(3), for example, when write() threw before the signal came.
        if (!WIFSIGNALED(status)) {
            ADD_FAILURE() << "the writer stopped on its own in round " << round;
            break;
        }
        if (done->load() > 0)
            ++caught;
        check();
        // A failed ASSERT inside check() returns only from check(), so the loop has to stop
        // itself.
        if (testing::Test::HasFatalFailure())
            break;
    }
    ::munmap(shared, sizeof(std::atomic<unsigned>));
    return caught;
}

} // namespace zobu::test
