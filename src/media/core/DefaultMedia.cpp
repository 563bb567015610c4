#include "media/core/DefaultMedia.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Errors.h"
#include "platform/core/OwnFolder.h"

#include <string>

namespace zobu {
namespace {

namespace fs = std::filesystem;

// Copies source over target; a failed copy is left to the start-up check of the next run,
// a link in the target's place is refused (LinkRefused).
void CopyDefault(const fs::path& source, const OwnFolder& folder, const std::string& name)
{
    try {
        CopyIntoFolder(source, folder, name);
    } catch (const LinkRefused&) {
        throw;
    } catch (const FileError&) {
    }
}

} // namespace

void RestoreDefaultMedia(const fs::path& shippedDir, const fs::path& installDir, TCfgData& data)
{
    const OwnFolder background = [&] {
        try {
            return OwnFolder(installDir, "Background", true);
        } catch (const LinkRefused&) {
            throw;
        } catch (const FileError&) {
            throw ZobuError("不能创建目录 " + (installDir / "Background").string());
        }
    }();
    const fs::path folder = background.Path();

    const fs::path picture = folder / "BackgroundPicture.jpg";
    CopyDefault(shippedDir / "ZOBU.BGP", background, picture.filename().string());
    data.BackgroundPath = CfgEntry(picture);

    data.MusicCount = 8;
    for (int k = 1; k <= 8; ++k) {
        const fs::path music = folder / ("LYZMUSIC" + std::to_string(k) + ".MID");
        CopyDefault(shippedDir / ("ZOBU.MU" + std::to_string(k)), background, music.filename().string());
        data.Music[k - 1] = CfgEntry(music);
    }
    WriteCfg(data, installDir / "ZOBU.CFG");
}

} // namespace zobu
