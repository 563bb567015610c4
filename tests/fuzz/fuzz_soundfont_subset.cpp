// The SoundFont subset on any file: the first two bytes choose a melodic program and a
// drum kit, the rest is the SoundFont. A subset that opens reads back exactly its size,
// seeks stay inside it, and reading past the end fails.
#include "FuzzSupport.h"

#include "platform/core/SoundFontSubset.h"

#include <cstdio>
#include <vector>

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    MidiPrograms wanted;
    wanted.melodic.insert(data[0] & 0x7F);
    wanted.drums.insert(data[1] & 0x7F);
    const std::string_view font = fuzz::Bytes(data + 2, size - 2);
    (void)SubsetPresets(font, wanted);

    auto subset = SoundFontSubset::Open(fuzz::WriteInput("font.sf2", font), wanted);
    if (!subset)
        return 0;
    const std::uint64_t total = subset->Size();
    std::vector<char> buffer(4096);
    std::uint64_t read = 0;
    while (read < total) {
        const std::uint64_t n = std::min<std::uint64_t>(buffer.size(), total - read);
        FUZZ_CHECK(subset->Read(buffer.data(), n));
        read += n;
    }
    FUZZ_CHECK(subset->Tell() == total);
    FUZZ_CHECK(!subset->Read(buffer.data(), 1));
    FUZZ_CHECK(subset->Seek(0, SEEK_SET) && subset->Tell() == 0);
    FUZZ_CHECK(!subset->Seek(-1, SEEK_SET));
    FUZZ_CHECK(subset->Seek(0, SEEK_END) && subset->Tell() == total);
    auto again = subset->Reopen();
    FUZZ_CHECK(again && again->Size() == total);
    return 0;
}
