/*
 * Converts entries between code page 936 text and file system paths, and between full paths and
 * paths relative to the installation folder. ResolveCfgEntry serves reading the configuration and
 * StoredCfgEntry writing it.
 */
#include "media/core/CfgPaths.h"

#include "platform/core/PathText.h"

#include <algorithm>

namespace zobu {

namespace fs = std::filesystem;

fs::path CfgEntryPath(std::string_view entry)
{
    return Cp936ToPath(entry);
}

std::string CfgEntry(const fs::path& path)
{
    return PathToCp936(path);
}

std::string ResolveCfgEntry(std::string_view stored, const fs::path& installDir)
{
    if (stored.empty() || stored.front() == '/')
        return std::string(stored);
    // Decoded first: a "\" byte may be the second byte of a double-byte character.
    std::string relative = Cp936ToPath(stored).string();
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return PathToCp936((installDir / relative).lexically_normal());
}

std::string StoredCfgEntry(std::string_view entry, const fs::path& installDir)
{
    if (entry.empty() || installDir.empty())
        return std::string(entry);
    const fs::path full = Cp936ToPath(entry).lexically_normal();
    const fs::path relative = full.lexically_relative(installDir.lexically_normal());
    // With installDir /a, /a/Background/x.jpg becomes Background/x.jpg and is stored short, while
    // /b/x.jpg becomes ../b/x.jpg and so keeps its full form.
    if (!full.is_absolute() || relative.empty() || *relative.begin() == ".." || relative == ".")
        return std::string(entry);
    std::string text = relative.generic_string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return PathToCp936(text);
}

} // namespace zobu
