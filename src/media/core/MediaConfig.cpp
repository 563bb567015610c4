#include "media/core/MediaConfig.h"

#include "media/core/DefaultMedia.h"

#include <stdexcept>

namespace zobu {

void ReadMediaConfig(const std::filesystem::path& installDir, TCfgData& data)
{
    try {
        data = ReadCfg(installDir / "ZOBU.CFG");
    } catch (const std::exception&) {
        RestoreDefaultMedia(installDir, data);
    }
}

} // namespace zobu
