#pragma once
// The end of a benchmark program's main: runs the benchmarks the command line chose.
#include <benchmark/benchmark.h>

namespace zobu::bench {

inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zobu::bench
