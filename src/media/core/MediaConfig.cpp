#include "media/core/MediaConfig.h"

#include "media/core/DefaultMedia.h"

#include <stdexcept>

namespace zobu {

void ReadMediaConfig(const std::filesystem::path& shippedDir, const std::filesystem::path& installDir, TCfgData& data)
{
    try {
        data = ReadCfg(installDir / "ZOBU.CFG");
        // The program never writes an empty music list; one read back is damage.
        if (data.MusicCount >= 1)
            return;
    } catch (const std::exception&) {
    }
    RestoreDefaultMedia(shippedDir, installDir, data);
}

} // namespace zobu
