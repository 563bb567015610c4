#pragma once
// Single-event times of a benchmark as counters: p50_ms and p99_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace zobu::bench {

inline void SetLatencyCounters(benchmark::State& state, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

} // namespace zobu::bench
