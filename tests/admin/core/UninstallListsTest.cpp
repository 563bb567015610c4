#include "admin/core/FcitxProfile.h"
#include "admin/core/InputMethodInstall.h"
#include "admin/core/InputMethodRemoval.h"
#include "admin/core/InstallManifest.h"
#include "admin/core/Uninstall.h"
#include "app/core/Inventory.h"
#include "common/TempDir.h"
#include "common/UserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace zobu;
namespace fs = std::filesystem;

namespace {

// A manifest names files inside the folder only; anything that could reach out is left out.
TEST(InstallManifest, KeepsPlainRelativeNamesOnly)
{
    const std::string text = ManifestText({"b.dat", "a.dat", "Help/x.html", "a.dat"}) + "\n"
        "# a comment\n"
        "../up.txt\n"
        "/etc/passwd\n"
        "Help/../../up.txt\n"
        "./here\n"
        "Help//double\n"
        "tail/\n"
        "back\\\\slash\n"
        "tab\there\n"
        "with space.txt\r\n"
        "last";
    const std::vector<fs::path> names = ParseManifest(text);
    EXPECT_EQ(names, (std::vector<fs::path>{"Help/x.html", "a.dat", "b.dat", "with space.txt", "last"}));
    EXPECT_EQ(text.rfind("# ", 0), 0u); // it says what it is
}

// The built installation folder lists every file the program needs, what the build places
// beside the data set, and itself; everything it lists is there.
TEST(InstallManifest, TheBuiltFolderListsItsFiles)
{
    const fs::path installDir = fs::path(ZOBU_BINARY_DIR) / "ZOBU2005";
    const auto names = ReadManifest(installDir);
    ASSERT_TRUE(names.has_value());
    const std::set<fs::path> listed(names->begin(), names->end());
    for (const fs::path& name : *names)
        EXPECT_TRUE(fs::is_regular_file(installDir / name)) << name;
    for (std::string_view required : RequiredFiles)
        EXPECT_EQ(listed.count(fs::path(required)), 1u)
            << required;
    for (const char* name : {"ZOBU2005", ".mkdata-stamp", kManifestName, "AdminPassword.txt", "Contact.txt",
                             ".mkdata/wubi.stamp"})
        EXPECT_EQ(listed.count(name), 1u) << name;
    EXPECT_TRUE(std::any_of(names->begin(), names->end(), [](const fs::path& n) { return *n.begin() == "Help"; }));
    for (const fs::path& name : *names)
        EXPECT_FALSE(IsRunTimeFile(name.string())) << name;
}

// Taking 松风五笔 out of fcitx5's profile: its item goes from every group, the items after it
// move up, a default that was this input method is cleared; other text stays as it was.
TEST(FcitxProfile, TheItemGoesAndTheRestMovesUp)
{
    const std::string item = "[Groups/%G/Items/%I]\n# Name\nName=%N\n# Layout\nLayout=\n\n";
    const auto Item = [&](int g, int i, const char* name) {
        std::string s = item;
        s.replace(s.find("%G"), 2, std::to_string(g));
        s.replace(s.find("%I"), 2, std::to_string(i));
        s.replace(s.find("%N"), 2, name);
        return s;
    };
    const std::string group0 = "[Groups/0]\n# Group Name\nName=Default\nDefault Layout=us\nDefaultIM=korin\n\n";
    const std::string group1 = "[Groups/1]\nName=Other\nDefault Layout=us\nDefaultIM=pinyin\n\n";
    const std::string order = "[GroupOrder]\n0=Default\n1=Other\n";
    const struct {
        const char* name;
        std::string profile;
        std::optional<std::string> edited;
    } cases[] = {
        {"last of its group",
         group0 + Item(0, 0, "keyboard-us") + Item(0, 1, "korin") + order,
         "[Groups/0]\n# Group Name\nName=Default\nDefault Layout=us\nDefaultIM=\n\n" + Item(0, 0, "keyboard-us") + order},
        {"in the middle, in two groups",
         group0 + Item(0, 0, "keyboard-us") + Item(0, 1, "korin") + Item(0, 2, "pinyin") + group1
             + Item(1, 0, "korin") + Item(1, 1, "pinyin") + order,
         "[Groups/0]\n# Group Name\nName=Default\nDefault Layout=us\nDefaultIM=\n\n" + Item(0, 0, "keyboard-us")
             + Item(0, 1, "pinyin") + group1 + Item(1, 0, "pinyin") + order},
        {"not there", group0 + Item(0, 0, "keyboard-us") + Item(0, 1, "korin-2") + order, std::nullopt},
        {"no line end at the end", Item(0, 0, "korin") + "[GroupOrder]\n0=Default", "[GroupOrder]\n0=Default"},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FcitxProfileWithout(c.profile, "korin"), c.edited) << c.name;
}

std::set<fs::path> FilesUnder(const fs::path& folder)
{
    std::set<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (!e.is_directory())
            files.insert(e.path());
    return files;
}

// What "开始安装松风五笔输入法" places for fcitx5 and IBus (with the engines' own tools), the
// removal takes away again, file for file; a second removal finds nothing.
TEST(InputMethodRemoval, RemovesExactlyWhatTheInstallationPlaced)
{
    test::UserFolders user;
    fs::create_directories(user.data());
    const auto before = FilesUnder(user.dir.path());
    const ImeInstallResult installed = InstallImeFiles(fs::path(ZOBU_BINARY_DIR) / "ZOBU2005", UserImeInstallPlaces());
    ASSERT_TRUE(installed.fcitx && installed.ibus) << installed.problem;
    ASSERT_GT(FilesUnder(user.dir.path()).size(), before.size());
    EXPECT_EQ(FcitxImeId(UserImeInstallPlaces()), "korin");

    const ImeRemoval removed = RemoveImeFiles(UserImeInstallPlaces());
    EXPECT_TRUE(removed.fcitx && removed.ibus);
    EXPECT_EQ(FilesUnder(user.dir.path()), before);
    const ImeRemoval again = RemoveImeFiles(UserImeInstallPlaces());
    EXPECT_FALSE(again.fcitx || again.ibus);
}

} // namespace
