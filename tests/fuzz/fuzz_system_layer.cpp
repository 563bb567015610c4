// The machine-wide settings file, as any bytes: what is taken is in range and well formed,
// every other line is reported, and the text written back reads back the same.
#include "FuzzSupport.h"

#include "admin/core/SystemLayer.h"

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::WriteInput(kSystemLayerFile, fuzz::Bytes(data, size));
    SystemLayer layer = ReadSystemLayer(fuzz::Folder());
    for (const auto& time : {layer.LxTime, layer.TestTime})
        FUZZ_CHECK(!time || (*time >= 60 && *time <= 7200));
    if (layer.PassWord)
        FUZZ_CHECK(layer.PassWord->rfind("$argon2id$", 0) == 0 && layer.PassWord->find('\n') == std::string::npos);
    layer.problems.clear();
    const SystemLayer again = ParseSystemLayer(FormatSystemLayer(layer));
    FUZZ_CHECK(again == layer);
    return 0;
}
