#pragma once
// Single-event times of a benchmark as counters: p50_ms and p99_ms (or with another
// prefix, e.g. cpu_p50_ms for times of the thread's own CPU).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include <time.h>

namespace zobu::bench {

inline void SetLatencyCounters(benchmark::State& state, std::vector<double> ms, const std::string& prefix = "")
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "p50_ms"] = ms[ms.size() / 2];
    state.counters[prefix + "p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// CPU time of the calling thread in milliseconds: unlike the wall clock, not stretched
// by other programs on a busy machine.
inline double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace zobu::bench
