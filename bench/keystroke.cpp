// One keystroke on the Chinese page: the typed line is redrawn with MarkLine and the
// hint panel looks up eight keys in the code table (four prefixes of one to four
// characters, then words of eight down to five characters when none is found).
#include "BenchMain.h"

#include "platform/core/ReadOnlyFile.h"
#include "practice/core/MarkLine.h"
#include "wubi/core/CodeTable.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <random>
#include <set>
#include <unistd.h>

using namespace zobu;

namespace {

constexpr std::size_t kRecords = 120000;

std::string RandomChar(std::mt19937& rng)
{
    // GB2312 hanzi: lead B0..D7, trail A1..FE.
    return {static_cast<char>(0xB0 + rng() % 40), static_cast<char>(0xA1 + rng() % 94)};
}

// A code table of kRecords words of one to eight characters, written to a temporary
// file, and a 70-byte line built from words of the table.
struct Fixture {
    std::filesystem::path path;
    std::string line;

    Fixture()
    {
        std::mt19937 rng(2005);
        std::set<std::string> words;
        std::vector<std::string> someWords;
        while (words.size() < kRecords) {
            std::string word;
            const int length = 1 + static_cast<int>(rng() % 8);
            for (int i = 0; i < length; ++i)
                word += RandomChar(rng);
            if (words.insert(word).second && someWords.size() < 64 && length >= 2)
                someWords.push_back(word);
        }
        std::vector<CodeRecord> records;
        for (const auto& w : words) {
            std::string code;
            for (int i = 0, n = 1 + static_cast<int>(rng() % 4); i < n; ++i)
                code += static_cast<char>('a' + rng() % 25);
            records.push_back({w, code});
        }
        path = std::filesystem::temp_directory_path() / ("zobu-bench-" + std::to_string(getpid()) + ".fsw");
        WriteFileBytes(path, EncodeCodeTable(std::move(records)));
        for (std::size_t i = 0; line.size() < 70; ++i)
            line += someWords[i];
        line.resize(70);
    }
    ~Fixture() { std::filesystem::remove(path); }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

// Typed text: the first 36 bytes of the line with every fifth character wrong.
std::string TypedText(const std::string& line)
{
    std::string typed = line.substr(0, 36);
    for (std::size_t i = 0; i < typed.size(); i += 10)
        typed[i] = static_cast<char>(typed[i] ^ 1);
    return typed;
}

void HintLookups(const ReadOnlyFile& table, std::string_view s)
{
    for (std::size_t n : {2, 4, 6, 8})
        benchmark::DoNotOptimize(LookupCode(table, s.substr(0, n)));
    for (std::size_t n : {16, 14, 12, 10}) {
        const std::string r = LookupCode(table, s.substr(0, n));
        benchmark::DoNotOptimize(r);
        if (!r.empty())
            break;
    }
}

QFont EditFont()
{
    QFont font("AR PL SungtiL GB");
    font.setPixelSize(16);
    return font;
}

void BM_MarkLine(benchmark::State& state)
{
    const std::string typed = TypedText(Data().line);
    QImage image(486, 18, QImage::Format_RGB32);
    const QFont font = EditFont();
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkLine(typed, font, image, Data().line));
}

// The same drawing on a page, where the target was decoded and shaped when the page
// was laid out: a key only scores and draws.
void BM_DrawMarkedLine(benchmark::State& state)
{
    const std::string typed = TypedText(Data().line);
    QImage image(486, 18, QImage::Format_RGB32);
    const QFont font = EditFont();
    const MarkTarget target = DecodeTarget(Data().line);
    for (auto _ : state)
        DrawMarkedLine(Score(typed, target.bytes), typed.size(), font, image, target);
}

void BM_HintLookups(benchmark::State& state)
{
    const ReadOnlyFile table(Data().path);
    const std::string_view hint = std::string_view(Data().line).substr(36, 16);
    for (auto _ : state)
        HintLookups(table, hint);
}

void BM_Keystroke(benchmark::State& state)
{
    const ReadOnlyFile table(Data().path);
    const std::string typed = TypedText(Data().line);
    const std::string_view hint = std::string_view(Data().line).substr(36, 16);
    QImage image(486, 18, QImage::Format_RGB32);
    const QFont font = EditFont();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MarkLine(typed, font, image, Data().line));
        HintLookups(table, hint);
    }
}

} // namespace

BENCHMARK(BM_MarkLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMarkedLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintLookups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv);
}
