// ZOBU.CFG read as any bytes: a file that reads at all reads back the same after it is
// written again (decode-encode round trip), or its paths are refused before anything is
// written (a relative path resolved against the folder may no longer fit its field).
#include "FuzzSupport.h"

#include "media/core/CfgFile.h"
#include "platform/core/Errors.h"

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = fuzz::WriteInput("ZOBU.CFG", fuzz::Bytes(data, size));
    TCfgData cfg;
    try {
        cfg = ReadCfg(file);
    } catch (const FileError&) {
        return 0;
    }
    FUZZ_CHECK(cfg.MusicCount >= 0 && cfg.MusicCount <= MaxMusic);
    try {
        WriteCfg(cfg, file);
    } catch (const CfgPathError&) {
        FUZZ_CHECK(fuzz::ReadAll(file) == fuzz::Bytes(data, size));
        return 0;
    }
    FUZZ_CHECK(ReadCfg(file) == cfg);
    return 0;
}
