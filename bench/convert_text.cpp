// Conversion of a 10 MB UTF-8 Chinese text into a GBK practice text, against glibc iconv
// converting the same file in the same process (read, convert, write).
#include "admin/core/ConvertText.h"
#include "platform/core/Cp936.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Random GB2312 characters with Chinese punctuation and a line break now and then, as UTF-8.
std::string ChineseText(std::size_t bytes)
{
    std::mt19937 rng(2005);
    std::string gbk;
    while (gbk.size() < bytes * 2 / 3) {
        const int r = static_cast<int>(rng() % 40);
        if (r == 0)
            gbk += "\r\n";
        else if (r == 1)
            gbk += "\xA3\xAC"; // ，
        else {
            gbk.push_back(static_cast<char>(0xB0 + rng() % 39));
            gbk.push_back(static_cast<char>(0xA1 + rng() % 94));
        }
    }
    return zobu::Cp936ToUtf8(gbk);
}

struct Fixture {
    fs::path dir;
    fs::path plain;  // without byte-order mark
    fs::path marked; // with EF BB BF
    std::size_t size = 0;

    Fixture()
    {
        dir = fs::temp_directory_path() / ("zobu-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        const std::string text = ChineseText(10 * 1000 * 1000);
        size = text.size();
        plain = dir / "plain.txt";
        marked = dir / "marked.txt";
        std::ofstream(plain, std::ios::binary) << text;
        std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBF" << text;
        zobu::Utf16UnitToCp936(u'a'); // build the code page table outside the timings
    }
    ~Fixture() { fs::remove_all(dir); }
};

Fixture& Data()
{
    static Fixture f;
    return f;
}

// A fresh target each time: rewriting a file in place makes the file system flush it.
void FreshTarget(benchmark::State& state, const fs::path& target)
{
    state.PauseTiming();
    fs::remove(target);
    state.ResumeTiming();
}

void BM_ConvertText(benchmark::State& state, bool marked)
{
    Fixture& f = Data();
    const fs::path target = f.dir / "Lesson.Dat";
    for (auto _ : state) {
        FreshTarget(state, target);
        bool keep = false;
        if (zobu::ConvertText(marked ? f.marked : f.plain, target, false, keep) != zobu::TConvertResult::Converted)
            state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// iconv of one buffer; the output size, or -1 when iconv fails.
long long IconvBuffer(iconv_t cd, std::string& source, std::string& out)
{
    out.resize(source.size());
    char* inp = source.data();
    char* outp = out.data();
    size_t inLeft = source.size(), outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
        return -1;
    return static_cast<long long>(out.size() - outLeft);
}

// withFiles: read the source file and write the target as ConvertText does; otherwise
// the conversion of a buffer in memory alone.
void BM_Iconv(benchmark::State& state, bool withFiles)
{
    Fixture& f = Data();
    const fs::path target = f.dir / "iconv.out";
    iconv_t cd = iconv_open("CP936", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no iconv CP936");
    std::string source = ReadWhole(f.plain);
    std::string out;
    for (auto _ : state) {
        if (withFiles) {
            FreshTarget(state, target);
            source = ReadWhole(f.plain);
        }
        const long long n = IconvBuffer(cd, source, out);
        if (n < 0)
            state.SkipWithError("iconv failed");
        else if (withFiles)
            std::ofstream(target, std::ios::binary).write(out.data(), static_cast<std::streamsize>(n));
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

BENCHMARK_CAPTURE(BM_ConvertText, utf8_without_mark, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertText, utf8_with_mark, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Iconv, files, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Iconv, memory_only, false)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
