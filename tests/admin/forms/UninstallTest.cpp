/*
 * Runs a whole uninstall from the main window and checks what is left on the disk, in the input
 * method settings and in the messages. Each case lays out a user's folders and an installation
 * with its manifest, starts the window, prepares the answers to the password form and the
 * questions, and then calls DeleteBtnClick, which returns when everything is done. The manifest
 * decides what may be deleted, so a file missing from it must survive together with the folder.
 */
#include "admin/core/InstallManifest.h"
#include "admin/core/SysSetting.h"
#include "admin/forms/TPassForm.h"
#include "app/forms/TMainWForm.h"
#include "app/core/Inventory.h"
#include "common/FakeIme.h"
#include "common/FileBytes.h"
#include "common/InstallFixture.h"
#include "common/ModalDriver.h"
#include "common/TempDir.h"
#include "common/UserFolders.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/ScreenInfo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>

using namespace zobu;
using namespace zobu::test;
namespace fs = std::filesystem;

namespace {

// What a user's desktop holds after the installation and some practice: the icon, 松风五笔
// for fcitx5 (in a group of its profile) and IBus, the learner's record.
void LayOutDesktop(const UserFolders& user)
{
    // Only the presence of these files matters, so they hold a single letter. The profile below
    // needs real content because it is edited, not deleted.
    const fs::path data = user.data(), home = user.home();
    for (const fs::path& file : {data / "icons/hicolor/48x48/apps/zobu2005.png", data / "fcitx5/table/korin.main.dict",
                                 data / "fcitx5/inputmethod/korin.conf", data / "ibus-table/byo-tables/korin.db",
                                 home / ".ibus/byo-tables/korin.db", data / "zobu2005/progress.sqlite"}) {
        fs::create_directories(file.parent_path());
        WriteBytes(file, "x");
    }
    fs::create_directories(home / ".config/fcitx5");
    // Names korin twice, as the group's default and as its second item. Both have to go while the
    // keyboard entry stays.
    WriteBytes(home / ".config/fcitx5/profile",
               "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=korin\n\n"
               "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[Groups/0/Items/1]\nName=korin\nLayout=\n\n"
               "[GroupOrder]\n0=Default\n");
}

struct Asked {
    MsgKind kind;
    QString text;
    // Tells a question from a notice, which the text alone would not.
    MsgButtons buttons;
};

// "开始卸载": the password, then the question. No deletes nothing. Yes asks whether the
// learner's record goes too, deletes everything the installation laid out, the icon and
// 松风五笔 in fcitx5 and IBus, keeps the user's own file and with it the folder, ends with
// a message saying what was removed and closes the window with the self-delete script to run.
TEST(UninstallFromTheWindow, RemovesWhatTheInstallationMadeAndSaysSo)
{
    const struct {
        const char* name;
        bool yes;
        // Has no effect in the first case, since after No the second question is never asked.
        bool dropRecord;
    } cases[] = {{"No", false, false}, {"Yes, record kept", true, false}, {"Yes, record deleted", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserFolders user;
        LayOutDesktop(user);
        TempDir install;
        LayOutInstallation(install.path());
        fs::create_directories(install / "Help");
        WriteBytes(install / "Help/index.html", "help");
        // The manifest lists itself, so that it is removed along with the rest.
        std::vector<std::string> names = {"AdminPassword.txt", "Contact.txt", "Help/index.html", "ZOBU2005",
                                          kManifestName};
        for (std::string_view name : RequiredFiles)
            names.emplace_back(name);
        for (const auto& [text, backup] : RestorableFiles) // the start-up puts the texts back
            names.emplace_back(text);
        WriteBytes(install / kManifestName, ManifestText(names));
        WriteBytes(install / "ZOBU2005", "exe");
        // Left out of the manifest on purpose: it stands for a file of the user's own.
        WriteBytes(install / "Notes.txt", "foreign");
        OverrideScreenSize(QSize(1024, 768));
        FakeIme ime(std::vector<InputMethodInfo>{{"keyboard-us", "English"}, {"korin", QString::fromUtf8("松风五笔")}});
        std::vector<Asked> asked;
        SetMessageHook([&](MsgKind kind, const QString& text, const QString&, MsgButtons buttons) {
            asked.push_back({kind, text, buttons});
            if (buttons == MsgButtons::Ok)
                return true;
            // Each message is recorded before it is answered, so the size is 1 while the first
            // question is open. Later questions get the answer about the record.
            return asked.size() == 1 ? c.yes : c.dropRecord;
        });
        TMainWForm w(install.path());
        bool scriptRequested = false;
        // Records the request only, so that no script is really written or run.
        w.WriteSelfDeleteScript = [&] { scriptRequested = true; };
        w.show();
        // Without a store at this point, its absence after the uninstall would prove nothing.
        ASSERT_TRUE(fs::exists(install / kStoreFileName));
        // The answers go by position in this list, so a message from the start-up would shift them
        // by one.
        asked.clear();
        // Set up before DeleteBtnClick, which waits in the modal form until somebody fills it in.
        WhenModal<TPassForm>([](TPassForm* form) {
            QTest::keyClicks(form->Edit, "60291847");
            QTest::keyClick(form->Edit, Qt::Key_Return);
        });
        w.DeleteBtnClick();
        // The hook refers to locals of this round, so it is cleared before the ASSERTs below can
        // leave the test early.
        SetMessageHook(nullptr);
        OverrideScreenSize(std::nullopt);

        const fs::path record = user.data() / "zobu2005/progress.sqlite";
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].text, QString::fromUtf8("请注意该操作将完全删除ZOBU2005,确认吗？"));
        EXPECT_EQ(w.isVisible(), !c.yes);
        EXPECT_EQ(scriptRequested, c.yes);
        EXPECT_TRUE(fs::exists(install / "Notes.txt"));
        EXPECT_EQ(fs::exists(user.data() / "fcitx5/table/korin.main.dict"), !c.yes);
        if (!c.yes) {
            EXPECT_EQ(asked.size(), 1u);
            EXPECT_TRUE(fs::exists(install / "ZOBU.FSW"));
            EXPECT_TRUE(fs::exists(install / kStoreFileName));
            EXPECT_TRUE(ime.desktop().disabled.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[1].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(asked[1].text.startsWith(QString::fromUtf8("是否同时删除学习记录？"))) << asked[1].text.toStdString();
        EXPECT_TRUE(asked[1].text.contains(QString::fromStdString(record.string())));
        EXPECT_EQ(fs::exists(record), !c.dropRecord);
        // The folder goes with the record and is not left behind empty.
        EXPECT_EQ(fs::exists(user.data() / "zobu2005"), !c.dropRecord);

        // Everything the installation laid out and the settings with the password hash are gone.
        std::vector<std::string> left;
        // Lists folders as well as files, so an empty Help folder left behind would fail the
        // comparison too.
        for (const auto& e : fs::recursive_directory_iterator(install.path()))
            left.push_back(fs::relative(e.path(), install.path()).string());
        EXPECT_EQ(left, (std::vector<std::string>{"Notes.txt"}));
        for (const fs::path& file :
             {user.data() / "icons/hicolor/48x48/apps/zobu2005.png", user.data() / "fcitx5/inputmethod/korin.conf",
              user.data() / "ibus-table/byo-tables/korin.db", user.home() / ".ibus/byo-tables/korin.db"})
            EXPECT_FALSE(fs::exists(file)) << file;
        // The default is left blank and the second item is gone, while the first item and the
        // group order are unchanged.
        EXPECT_EQ(ReadBytes(user.config() / "fcitx5/profile"),
                  "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=\n\n"
                  "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[GroupOrder]\n0=Default\n");
        EXPECT_EQ(ime.desktop().disabled, std::vector<QString>{"korin"});
        // One reload is enough for the whole removal.
        EXPECT_EQ(ime.desktop().reloads, 1);

        const Asked& summary = asked[2];
        EXPECT_EQ(summary.kind, MsgKind::Information);
        EXPECT_EQ(summary.buttons, MsgButtons::Ok);
        const std::string text = summary.text.toStdString();
        for (const char* part : {"ZOBU2005 已卸载", "安装文件夹中的 ", "程序图标", "fcitx5 和 IBus 中的松风五笔输入法",
                                 "Notes.txt", "程序关闭后，程序文件也将删除。"})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        // Both sides are truth values: the summary mentions the record exactly when it was kept.
        EXPECT_EQ(text.find("学习记录：") == std::string::npos, c.dropRecord) << text;
    }
}

} // namespace
