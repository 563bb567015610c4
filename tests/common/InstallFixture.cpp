/*
 * Fills an installation folder with its required files, writing each one only where none exists,
 * so a test can put its own version there before the call and keep it.
 */
#include "common/InstallFixture.h"

#include "app/core/Inventory.h"
#include "common/CraftedJpeg.h"

#include <fstream>

namespace zobu::test {

void LayOutInstallation(const std::filesystem::path& installDir)
{
    std::filesystem::create_directories(installDir);
    if (!std::filesystem::exists(installDir / "AdminPassword.txt"))
        std::ofstream(installDir / "AdminPassword.txt") << "60291847\n";
    if (!std::filesystem::exists(installDir / "Contact.txt"))
        std::ofstream(installDir / "Contact.txt") << "HomePage=https://zobu2005.example.org/\nEmail=zobu2005@example.org\n";
    // The default background must load, or the start-up reports it.
    if (!std::filesystem::exists(installDir / "ZOBU.BGP"))
        std::ofstream(installDir / "ZOBU.BGP", std::ios::binary) << SmallJpeg();
    // Runs last: names written above already exist and keep their content, while the others become
    // empty files.
    for (std::string_view name : RequiredFiles)
        if (!std::filesystem::exists(installDir / name))
            std::ofstream(installDir / name, std::ios::binary);
}

} // namespace zobu::test
