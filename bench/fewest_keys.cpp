// The fewest keys of an article of 5 000 characters with the installed code table:
// the shortest path over every cut into characters and words, as a report or a page
// of one's own text computes it.
#include "BenchInstall.h"
#include "BenchMain.h"

#include "platform/core/Cp936.h"
#include "platform/core/ReadOnlyFile.h"
#include "wubi/core/FewestKeys.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using namespace zobu;

namespace {

std::filesystem::path g_install;

// The first 5 000 characters of the article lessons, punctuation and all.
std::string Article()
{
    std::ifstream in(g_install / "Lesson.Dat", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t end = 0;
    for (int n = 0; n < 5000 && end < all.size(); ++n)
        end += IsLeadByte(static_cast<unsigned char>(all[end])) ? 2 : 1;
    return all.substr(0, end);
}

void BM_FewestKeys(benchmark::State& state)
{
    const ReadOnlyFile table(g_install / "ZOBU.FSW");
    const std::string text = Article();
    KeyPlan plan;
    for (auto _ : state)
        benchmark::DoNotOptimize(plan = FewestKeys(table, text));
    state.counters["characters"] = plan.characters;
    state.counters["keys_per_character"] = plan.KeysPerCharacter();
}

} // namespace

BENCHMARK(BM_FewestKeys)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    g_install = bench::FindInstallation(argv[0], "Lesson.Dat");
    if (g_install.empty())
        return 1;
    return bench::RunBenchmarks(argc, argv);
}
