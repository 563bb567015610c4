// The help reader on a whole CHM file: a clear refusal or pages read, and nothing that
// chmlib reads past its buffers. Besides libFuzzer's own changes, half of the inputs
// get one offset of the LZX reset table rewritten, where chmlib trusts the file most.
#include "FuzzSupport.h"
#include "common/HelpFiles.h"

#include "about/core/HelpFuzzEntry.h"

#include <random>

using namespace zobu;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
    unsigned int seed)
{
    std::mt19937_64 rng(seed);
    std::string bytes(fuzz::Bytes(data, size));
    const helpfiles::ResetTable table = helpfiles::FindResetTable(bytes);
    if (table.count == 0 || rng() % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const std::size_t entry = rng() % table.count;
    const std::size_t at = table.offsets + 8 * entry;
    const std::uint64_t old = helpfiles::Le64(bytes, at);
    const std::uint64_t next = entry + 1 < table.count ? helpfiles::Le64(bytes, at + 8) : table.compressed;
    const std::uint64_t values[] = {old + 1 + rng() % 64, old - 1 - rng() % 64, next, next + 1 + rng() % 0x10000,
        old - 0x8000 - rng() % 0x4000, rng(), rng() % (table.compressed + 2)};
    helpfiles::PutLe64(bytes, at, values[rng() % std::size(values)]);
    std::copy(bytes.begin(), bytes.end(), data);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return ExploreHelpBytes(data, size);
}
