#include "admin/core/Uninstall.h"

#include <system_error>

namespace zobu {
namespace fs = std::filesystem;

const std::vector<const char*>& UninstallFileNames()
{
    static const std::vector<const char*> names = {
        "ZOBU.FSW",    "ZOBU.OV1",   "ZOBU.OV2",    "ZOBU.OV3",     "ZOBU.OV4",     "ZOBU.OVB",    "ZOBU.OV5",
        "ZOBU.OV6",    "ZOBU.OV8",   "ZOBU.OV9",    "ZOBU.OVA",     "ZOBU.OVC",     "ZOBU.OVD",    "Lesson.Dat",
        "Test.Dat",    "ZOBU.KPF",   "ZOBU.ZGF",    "ZOBU.BV2",     "ZOBU.BV3",     "Lesson.Dam",  "Test.Dam",
        "ZOBU.OV7",    "About.mid",  "Error.wav",   "Key.wav",      "ZOBU.MU1",     "ZOBU.MU2",    "ZOBU.MU3",
        "ZOBU.MU4",    "ZOBU.MU5",   "ZOBU.MU6",    "ZOBU.MU7",     "ZOBU.MU8",     "Keysd.bmp",   "NoKeysd.bmp",
        "yyn.bmp",     "yyy.bmp",    "KORINNT.IME", "KORIN.MB",     "KORIN9X.IME",  "ZobuHelp.chm", "ZOBU.CFG",
        "ZOBU.BGP",    "ZOBU.CFT"};
    return names;
}

bool InsideBackground(const fs::path& installDir, const fs::path& path)
{
    std::error_code ec;
    const fs::path background = fs::weakly_canonical(installDir / "Background", ec);
    if (ec)
        return false;
    const fs::path file = fs::weakly_canonical(path, ec);
    if (ec || file.parent_path() != background)
        return false;
    return true;
}

void DeleteInstallationFiles(const fs::path& installDir, const std::vector<fs::path>& mediaCopies)
{
    std::error_code ec;
    for (const char* name : UninstallFileNames())
        fs::remove(installDir / name, ec);
    for (const fs::path& copy : mediaCopies)
        if (InsideBackground(installDir, copy) && fs::is_regular_file(fs::symlink_status(copy, ec)))
            fs::remove(copy, ec);
    fs::remove(installDir / "Background", ec); // only when empty
}

} // namespace zobu
