#include "media/core/DefaultMedia.h"

#include "platform/core/Errors.h"

#include <string>

namespace zobu {
namespace {

namespace fs = std::filesystem;

// Copies source over target and lets the owner write the copy; failures are ignored.
void CopyDefault(const fs::path& source, const fs::path& target)
{
    std::error_code ec;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
}

} // namespace

void RestoreDefaultMedia(const fs::path& shippedDir, const fs::path& installDir, TCfgData& data)
{
    const fs::path folder = installDir / "Background";
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (!fs::is_directory(folder, ec))
        throw ZobuError("不能创建目录 " + folder.string());

    const fs::path picture = folder / "BackgroundPicture.jpg";
    CopyDefault(shippedDir / "ZOBU.BGP", picture);
    data.BackgroundPath = CfgEntry(picture);

    data.MusicCount = 8;
    for (int k = 1; k <= 8; ++k) {
        const fs::path music = folder / ("LYZMUSIC" + std::to_string(k) + ".MID");
        CopyDefault(shippedDir / ("ZOBU.MU" + std::to_string(k)), music);
        data.Music[k - 1] = CfgEntry(music);
    }
    WriteCfg(data, installDir / "ZOBU.CFG");
}

} // namespace zobu
