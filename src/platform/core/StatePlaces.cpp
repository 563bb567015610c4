/*
 * Works out where data, state and settings lie from the program's folder and the environment, then
 * answers lookups against those folders. ResolveStatePlaces only computes paths, so
 * MakeStateFolders has to run before anything is written into a login's own folders. The lookups
 * test the disk on each call, so a text replaced while the program runs is found the next time it
 * is asked for.
 */
#include "platform/core/StatePlaces.h"

#include "platform/core/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#ifndef ZOBU_SYSCONFDIR
#define ZOBU_SYSCONFDIR "/etc/zobu2005"
#endif

namespace zobu {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "zobu2005";

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool ProcessMayWrite(const fs::path& dir)
{
    // Creating a file in a folder takes both rights: write to add the entry, search to reach it.
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

bool IsFile(const fs::path& p)
{
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rules ignore
// a relative one), else the fallback under HOME.
fs::path BaseFolder(const std::string& variable, const std::string& home, const char* fallback,
                    const char* variableName)
{
    if (!variable.empty() && fs::path(variable).is_absolute())
        return variable;
    // HOME matters only once the variable is unusable: XDG_CONFIG_HOME "cfg" with HOME "/home/a"
    // gives "/home/a/.config".
    if (home.empty() || !fs::path(home).is_absolute())
        throw ZobuError(std::string("找不到保存个人设置的文件夹：环境变量 HOME 和 ") + variableName
                        + " 都没有给出绝对路径。");
    return fs::path(home) / fallback;
}

// The reasons a folder cannot be made or written, in the program's words.
std::string Reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return "没有权限";
    case EROFS: return "文件系统是只读的";
    case ENOSPC:
    case EDQUOT: return "磁盘已满";
    case ENOTDIR:
    case EEXIST: return "路径中有同名的文件";
    case ENAMETOOLONG: return "路径太长";
    default: return std::strerror(error);
    }
}

} // namespace

fs::path StatePlaces::SettingsStore() const { return configDir / "registry.sqlite"; }

fs::path StatePlaces::TextFile(std::string_view name) const
{
    // In a one-folder layout both paths are equal and the test is skipped. The shipped path is
    // returned unchecked, so the caller must cope with a missing file.
    if (stateDir != dataDir && IsFile(stateDir / name))
        return stateDir / name;
    return dataDir / name;
}

fs::path StatePlaces::TestText() const
{
    if (!systemDir.empty() && IsFile(systemDir / "Test.Dat"))
        return systemDir / "Test.Dat";
    return TextFile("Test.Dat");
}

bool StatePlaces::HasSystemLayer() const
{
    std::error_code ec;
    return !systemDir.empty() && fs::is_directory(systemDir, ec);
}

std::optional<fs::path> ReplacedTextFolder(const StatePlaces& places, std::string_view name, bool mayWriteSystem)
{
    if (name == "Test.Dat" && places.HasSystemLayer()) {
        if (mayWriteSystem)
            return places.systemDir;
        // TestText prefers the layer's file, so a copy written to stateDir would never be read.
        if (IsFile(places.systemDir / name))
            return std::nullopt;
    }
    return places.stateDir;
}

StatePlaces OwnFolderPlaces(const fs::path& folder)
{
    // shared stays false and systemDir empty, which turns off the machine-wide layer and makes
    // MakeStateFolders do nothing.
    StatePlaces p;
    p.dataDir = p.stateDir = p.configDir = folder;
    return p;
}

PlaceEnvironment CurrentPlaceEnvironment()
{
    return {Env("HOME"), Env("XDG_CONFIG_HOME"), Env("XDG_DATA_HOME"), Env("ZOBU2005_SYSCONFDIR")};
}

fs::path DefaultSystemDir() { return ZOBU_SYSCONFDIR; }

StatePlaces ResolveStatePlaces(const fs::path& programDir, const PlaceEnvironment& env,
                               bool (*writable)(const fs::path&))
{
    if (!writable)
        writable = ProcessMayWrite;
    // bin/zobu2005 finds its data in share/zobu2005 beside bin; that data is the package's,
    // even for root.
    const fs::path shared = programDir.parent_path() / "share" / kFolderName;
    // For programDir "/usr/bin" this looks in "/usr/share/zobu2005"; a trailing slash would make
    // parent_path return "/usr/bin" itself.
    const bool packaged = IsFile(shared / "Manifest.txt");
    if (!packaged && writable(programDir))
        return OwnFolderPlaces(programDir);

    StatePlaces p;
    p.dataDir = packaged ? shared : programDir;
    p.shared = true;
    p.packaged = packaged;
    // Each base is resolved separately, so HOME may be missing only when both XDG variables hold
    // absolute paths.
    p.configDir = BaseFolder(env.xdgConfigHome, env.home, ".config", "XDG_CONFIG_HOME") / kFolderName;
    p.stateDir = BaseFolder(env.xdgDataHome, env.home, ".local/share", "XDG_DATA_HOME") / kFolderName;
    p.systemDir = env.systemDir.empty() ? DefaultSystemDir() : fs::path(env.systemDir);
    return p;
}

void MakeStateFolders(const StatePlaces& places)
{
    if (!places.shared)
        return;
    for (const fs::path& dir : {places.configDir, places.stateDir}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        // If ec is clear here, the path exists but is no folder, hence EEXIST as the reason.
        if (ec || !fs::is_directory(dir, ec))
            throw ZobuError("不能创建保存个人设置的文件夹 " + dir.string() + "：" + Reason(ec ? ec.value() : EEXIST));
        // A folder that already existed may still refuse writes; this reports it before the first
        // save.
        if (::access(dir.c_str(), W_OK | X_OK) != 0)
            throw ZobuError("保存个人设置的文件夹 " + dir.string() + " 不可写：" + Reason(errno));
    }
}

} // namespace zobu
