/*
 * Deletes the files of an installation and words the closing message from the result.
 * DeleteInstallationFiles works in a fixed order: listed files, run-time files, media copies,
 * emptied folders, and last a look at what remains. Each deletion goes through an OwnFolder opened
 * by FolderOf, not through a joined path. The running program file is left in place throughout,
 * and UninstallMessage tells the user that it goes after the program closes.
 */
#include "admin/core/Uninstall.h"

#include "admin/core/InstallManifest.h"
#include "admin/core/SysSetting.h"
#include "platform/core/Errors.h"
#include "platform/core/OwnFolder.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

namespace zobu {
namespace fs = std::filesystem;

namespace {

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    // An error, such as a file that is already gone, counts as different.
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Deletes a file (or a symbolic link, not what it points to) in folder; folders are left alone.
// Nothing when it is not there; false when it stays.
bool RemoveFile(const OwnFolder& folder, const std::string& name, int& removed)
{
    const EntryKind kind = folder.Kind(name);
    if (kind == EntryKind::Missing || kind == EntryKind::Folder)
        return true;
    if (!folder.Remove(name))
        return false;
    ++removed;
    return true;
}

// The folder of a listed file, reached from installDir without passing a link (a link could
// lead the deletion out of the installation); nothing when it cannot be.
std::optional<OwnFolder> FolderOf(const fs::path& installDir, const fs::path& relative)
{
    try {
        // Takes the path of a file and opens its parent: "a/b.dat" opens "a", and a bare name
        // opens installDir itself.
        return OwnFolder(installDir, relative.parent_path());
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// Names at most "most" entries and then gives the total: seven names with a limit of 5 show five,
// followed by " 等 7 项".
std::string Join(const std::vector<fs::path>& names, std::size_t most)
{
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < most; ++i)
        text += (i ? "、" : "") + names[i].string();
    if (names.size() > most)
        text += " 等 " + std::to_string(names.size()) + " 项";
    return text;
}

} // namespace

bool IsRunTimeFile(const std::string& name)
{
    const std::string store = kStoreFileName;
    // The "-" prefix covers the files SQLite keeps beside a database, such as
    // "registry.sqlite-wal" and "registry.sqlite-journal".
    return name == store || StartsWith(name, store + "-") || StartsWith(name, store + ".damaged-")
        || name == "ZOBU.CFG";
}

bool InsideBackground(const fs::path& installDir, const fs::path& path)
{
    // The "file" part is only a placeholder: FolderOf drops the last component and opens
    // "Background".
    const auto background = FolderOf(installDir, "Background/file");
    return background && background->EntryOf(path).has_value();
}

InstallRemoval DeleteInstallationFiles(const fs::path& installDir, const fs::path& programFile,
                                       const std::vector<fs::path>& mediaCopies)
{
    InstallRemoval r;
    std::error_code ec;
    // Background is entered by hand so that it is tried even when the manifest lists nothing in
    // it; the media copies may have been its only content.
    std::set<fs::path> folders{"Background"};
    const auto names = ReadManifest(installDir);
    r.listed = names.has_value();
    for (const fs::path& name : names.value_or(std::vector<fs::path>{})) {
        // Collects every folder above the file: "a/b/c.dat" adds "a/b" and "a", then the empty
        // path ends the loop. The set keeps a folder shared by many files once.
        for (fs::path folder = name.parent_path(); !folder.empty(); folder = folder.parent_path())
            folders.insert(folder);
        const auto folder = FolderOf(installDir, name);
        // A file whose folder cannot be opened is neither counted nor put in stayed.
        if (!folder)
            continue;
        if (SameFile(installDir / name, programFile)) {
            ++r.removed; // the self-delete script deletes it once the program has ended
            continue;
        }
        // RemoveFile also returns true for a file that is already missing, so stayed holds only
        // names that could not be deleted.
        if (!RemoveFile(*folder, name.filename().string(), r.removed))
            r.stayed.push_back(name);
    }
    // As with Background, "file" is a placeholder; this opens installDir itself.
    if (const auto top = FolderOf(installDir, "file"))
        for (const auto& entry : fs::directory_iterator(installDir, ec)) {
            const std::string name = entry.path().filename().string();
            if (IsRunTimeFile(name) && !RemoveFile(*top, name, r.removed))
                r.stayed.push_back(name);
        }
    // Must come before the folder pass, since Background goes only when it is empty. A copy for
    // which EntryOf gives no name in Background is left alone, so the user's media elsewhere is
    // not touched.
    if (const auto background = FolderOf(installDir, "Background/file"))
        for (const fs::path& copy : mediaCopies)
            if (const auto name = background->EntryOf(copy); name && background->Kind(*name) == EntryKind::File)
                RemoveFile(*background, *name, r.removed);

    // Deepest first, so that a folder emptied of its folders goes too; a folder that still
    // holds something, or that is a link, stays.
    std::vector<fs::path> deepestFirst(folders.begin(), folders.end());
    // Sorts by the number of path components: "a/b" has two and comes before "a" with one.
    std::sort(deepestFirst.begin(), deepestFirst.end(), [](const fs::path& a, const fs::path& b) {
        return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    for (const fs::path& folder : deepestFirst)
        if (const auto parent = FolderOf(installDir, folder))
            parent->RemoveEmptyFolder(folder.filename().string());

    // Runs after all deletions, so it sees only what is left at the top level. That includes a
    // listed file that could not be deleted and a folder that is not empty.
    for (const auto& entry : fs::directory_iterator(installDir, ec))
        if (!SameFile(entry.path(), programFile))
            r.foreign.push_back(entry.path().filename());
    // A directory is read in no particular order; sorting keeps the message the same from run to
    // run.
    std::sort(r.foreign.begin(), r.foreign.end());
    return r;
}

std::string UninstallMessage(const UninstallReport& report)
{
    const InstallRemoval& install = report.install;
    std::string removed, kept;
    const auto line = [](std::string& list, const std::string& text) { list += "　· " + text + "\n"; };
    if (install.removed > 0)
        line(removed, "安装文件夹中的 " + std::to_string(install.removed) + " 个文件（程序、数据、帮助、设置和管理员密码）");
    line(removed, report.icon ? "菜单和桌面上的快捷方式、程序图标" : "菜单和桌面上的快捷方式");
    if (report.fcitx || report.ibus || report.fcitxGroup) {
        // Gives "fcitx5", "IBus" or "fcitx5 和 IBus"; a removed fcitx5 group alone is enough to
        // name fcitx5.
        std::string frameworks = report.fcitx || report.fcitxGroup ? "fcitx5" : "";
        if (report.ibus)
            frameworks += frameworks.empty() ? "IBus" : " 和 IBus";
        line(removed, frameworks + " 中的松风五笔输入法");
    }
    if (report.record == UninstallReport::Record::Deleted)
        line(removed, "学习记录");

    if (report.record == UninstallReport::Record::Kept)
        line(kept, "学习记录：" + report.recordFile.string());
    if (!install.listed)
        line(kept, "没有找到安装文件清单 " + std::string(kManifestName) + "，程序的数据文件没有删除，请手动删除");
    if (!install.stayed.empty())
        line(kept, "无法删除的文件：" + Join(install.stayed, 5));
    // Left out without a manifest, because the remaining files are then mostly the program's own
    // and the line above already explains them.
    if (install.listed && !install.foreign.empty())
        line(kept, "文件夹“" + report.installDir.string() + "”，因为其中还有不属于 ZOBU2005 的文件：" + Join(install.foreign, 5));

    std::string text = "ZOBU2005 已卸载。\n\n已删除：\n" + removed;
    if (!kept.empty())
        text += "\n保留：\n" + kept;
    text += "\n程序关闭后，程序文件";
    // The folder is announced as going only when nothing but the program file was left in it.
    text += install.foreign.empty() ? "和安装文件夹也将删除。" : "也将删除。";
    return text;
}

} // namespace zobu
