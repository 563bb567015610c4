/*
 * Picks, tests, fills and deletes files lying directly in one subfolder of the installation
 * folder. BackgroundCopyPath settles the target that CopyIntoBackground later writes, and deletion
 * goes through an OwnFolder, so an entry has to be a plain file of that folder before it is
 * removed.
 */
#include "media/core/BackgroundFolder.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Cp936.h"
#include "platform/core/Errors.h"
#include "platform/core/OwnFolder.h"

namespace zobu {

namespace fs = std::filesystem;

fs::path BackgroundFolder(const fs::path& installDir) { return installDir / "Background"; }

std::optional<fs::path> BackgroundCopyPath(const fs::path& installDir, const fs::path& chosen)
{
    const std::string name = chosen.filename().string();
    // A changed round trip shows a character that code page 936 lacks. A backslash is refused
    // because ResolveCfgEntry would read it back as a separator.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos
        || name.find('/') != std::string::npos || Cp936ToUtf8(Utf8ToCp936(name)) != name)
        return std::nullopt;
    const fs::path target = BackgroundFolder(installDir) / name;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose destination is gone is refused too,
    // while a missing target passes.
    if (fs::is_symlink(fs::symlink_status(target, ec)))
        return std::nullopt;
    return target;
}

bool InBackgroundFolder(const fs::path& installDir, const fs::path& file)
{
    try {
        const OwnFolder folder(installDir, "Background");
        const auto name = folder.EntryOf(file);
        return name && folder.Kind(*name) == EntryKind::File;
    } catch (const FileError&) {
        return false;
    }
}

void DeleteBackgroundFile(const fs::path& installDir, const fs::path& file)
{
    try {
        const OwnFolder folder(installDir, "Background");
        if (const auto name = folder.EntryOf(file); name && folder.Kind(*name) == EntryKind::File)
            folder.Remove(*name);
    } catch (const FileError&) {
        // no Background folder of ours: nothing of ours to delete
    }
}

bool CopyIntoBackground(const fs::path& installDir, const fs::path& source, const fs::path& target)
{
    std::error_code ec;
    if (fs::equivalent(source, target, ec))
        return true;
    try {
        CopyIntoFolder(source, OwnFolder(installDir, "Background", true), target.filename().string());
    } catch (const LinkRefused&) {
        // Rethrown so that the handler below does not turn a refused link into an ordinary failed
        // copy.
        throw;
    } catch (const FileError&) {
        return false;
    }
    return true;
}

} // namespace zobu
