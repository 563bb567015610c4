#include "media/core/BackgroundFolder.h"

#include "platform/core/Cp936.h"

namespace zobu {

namespace fs = std::filesystem;

fs::path BackgroundFolder(const fs::path& installDir) { return installDir / "Background"; }

std::optional<fs::path> BackgroundCopyPath(const fs::path& installDir, const fs::path& chosen)
{
    const std::string name = chosen.filename().string();
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos
        || name.find('/') != std::string::npos || Cp936ToUtf8(Utf8ToCp936(name)) != name)
        return std::nullopt;
    const fs::path target = BackgroundFolder(installDir) / name;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec)))
        return std::nullopt;
    return target;
}

bool InBackgroundFolder(const fs::path& installDir, const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec)))
        return false;
    const fs::path folder = fs::weakly_canonical(BackgroundFolder(installDir), ec);
    if (ec)
        return false;
    const fs::path real = fs::weakly_canonical(file, ec);
    return !ec && real.parent_path() == folder;
}

void DeleteBackgroundFile(const fs::path& installDir, const fs::path& file)
{
    std::error_code ec;
    if (InBackgroundFolder(installDir, file))
        fs::remove(file, ec);
}

bool CopyIntoBackground(const fs::path& source, const fs::path& target)
{
    std::error_code ec;
    if (fs::equivalent(source, target, ec))
        return true;
    if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec))
        return false;
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
    return true;
}

} // namespace zobu
