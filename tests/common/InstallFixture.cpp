#include "common/InstallFixture.h"

#include "app/core/Inventory.h"

#include <fstream>

namespace zobu::test {

void LayOutInstallation(const std::filesystem::path& installDir)
{
    std::filesystem::create_directories(installDir);
    if (!std::filesystem::exists(installDir / "AdminPassword.txt"))
        std::ofstream(installDir / "AdminPassword.txt") << "60291847\n";
    if (!std::filesystem::exists(installDir / "Contact.txt"))
        std::ofstream(installDir / "Contact.txt") << "HomePage=https://zobu2005.example.org/\nEmail=zobu2005@example.org\n";
    for (std::string_view name : RequiredFiles)
        if (!std::filesystem::exists(installDir / name))
            std::ofstream(installDir / name, std::ios::binary);
}

} // namespace zobu::test
